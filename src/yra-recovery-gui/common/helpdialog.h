#pragma once

#include "vblureffectwidget.h"

#include <QList>
#include <QPixmap>
#include <QString>

class QLayout;
class QVBoxLayout;

/// One help entry: a title shown in bold over its explanation.
struct HelpEntry
{
    QString title;
    QString text;
};

/**
 * A small translucent popup listing help entries, each a bulleted bold
 * title over a wrapped explanation. Its callers size it, show it from their
 * help icon (helpIcon()) and hide it again.
 */
class HelpDialog : public Vekta::Widget::VBlurEffectWidget
{
    Q_OBJECT

public:
    explicit HelpDialog(QWidget *parent = nullptr);
    ~HelpDialog() override;

    /// The help icon for the toolkit's theme type: the icon itself for the
    /// light theme (1), its shape in translucent white for the dark one (2),
    /// a null pixmap for anything else.
    static QPixmap helpIcon(int themeType);

    /// Replaces the dialog's contents with @p entries. The widgets of the
    /// previous entries go on the next turn of the event loop.
    void setContent(const QList<HelpEntry> &entries);
    /// Replaces the contents of @p to by copies of the entries of @p from.
    void makeContentList(const QList<HelpEntry> &from, QList<HelpEntry> &to);

private:
    void clearLayout(QLayout *layout);

    QVBoxLayout *m_layout;
};
