#include "imagebuttonstyle.h"

#include "vstyle.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QStyleOptionFocusRect>

ImageButtonStyle *ImageButtonStyle::forImage(const QString &path)
{
    static QHash<QString, QPointer<ImageButtonStyle>> styles;
    QPointer<ImageButtonStyle> &style = styles[path];
    if (!style) {
        style = new ImageButtonStyle(path);
        style->setParent(qApp);
    }
    return style;
}

// Over a style of its own: a proxy style takes its base style over, and the
// application's must stay the application's.
ImageButtonStyle::ImageButtonStyle(const QString &path)
    : QProxyStyle(new Vekta::Widget::VStyle)
    , m_image(path)
{
}

void ImageButtonStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const
{
    if (element != CE_PushButton) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    m_image.paint(painter, option->rect, Qt::AlignCenter);
    if (option->state & State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(*option);
        baseStyle()->drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
    }
}

// No frame and no margins: the button is as large as its contents.
QSize ImageButtonStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                         const QWidget *widget) const
{
    if (type == CT_PushButton)
        return size;
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}
