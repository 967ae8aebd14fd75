#pragma once

#include <QIcon>
#include <QProxyStyle>

/**
 * The look of a push button that shows nothing but a picture: no frame, no
 * background, the picture scaled into the button's rectangle, centred,
 * and a button exactly as large as its contents. It is what the style sheet
 * "border: none; background-color: transparent; image: url(...)" gives a
 * button without text.
 *
 * A style sheet makes a style object for each button that has one, parses
 * the sheet, and reads and parses the picture's SVG for each: in a table of
 * thousands of rows that is most of the time the table takes to fill. One
 * style object per picture, made on first use and shared by every button
 * that shows it (QWidget::setStyle), costs that once; its SVG is read once
 * and its rendered sizes are cached by the icon.
 */
class ImageButtonStyle : public QProxyStyle
{
    Q_OBJECT

public:
    /// The shared style for the picture at @p path; lives as long as the
    /// application object.
    static ImageButtonStyle *forImage(const QString &path);

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget = nullptr) const override;

private:
    explicit ImageButtonStyle(const QString &path);

    QIcon m_image;
};
