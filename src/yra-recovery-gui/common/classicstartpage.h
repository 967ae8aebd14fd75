#pragma once

#include "helpdialog.h"
#include "vguiapplicationhelper.h"

#include <QList>
#include <QWidget>

class QHBoxLayout;
class QLabel;

/**
 * What the classic window's start pages (backup, restore, advanced) have in
 * common: in the card layout of the settings file a help icon beside Next,
 * whose hover pops up a help dialog over it, and whose pixmap follows the
 * theme. The page's own texts and accessible names stay the page's: its
 * initUI makes the icon with createHelpLabel(), the popup with
 * createHelpDialog() and puts them beside Next with fillHelpRow(); the page
 * connects the theme's changes to onThemeChange().
 */
class ClassicStartPage : public QWidget
{
    Q_OBJECT

public:
    ~ClassicStartPage() override;

    /// Watches the help icon's hover; never consumes an event.
    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    /// The pointer entered or left the help icon.
    void enter();
    void leave();

public Q_SLOTS:
    void onThemeChange(Vekta::Gui::VGuiApplicationHelper::ColorType themeType);

protected:
    explicit ClassicStartPage(QWidget *parent);

    /// m_helpLabel, without parent until a layout takes it: this page
    /// watches it, the help icon of the current theme, 20 x 20.
    void createHelpLabel(const QString &accessibleName);
    /// m_helpDialog, a top-level popup of fixed @p size listing @p entries.
    void createHelpDialog(const QSize &size, const QList<HelpEntry> &entries);
    /// The card layout's button row: a 20 x 20 placeholder named
    /// @p placeholderName at the left that balances the help icon, @p next
    /// with @p nextStretch and @p nextAlignment, the help icon at the right;
    /// margins 13, 0, 13, 0. The popup keeps clear of @p next.
    void fillHelpRow(QHBoxLayout *row, QWidget *next, const QString &placeholderName, int nextStretch,
                     Qt::Alignment nextAlignment = {});

    /// Null outside the card layout.
    QLabel *m_helpLabel = nullptr;
    HelpDialog *m_helpDialog = nullptr;

private:
    /// Above the icon, 10 pixels apart; its right edge meets the icon's left
    /// edge when the icon lies right of Next (left to right), else it starts
    /// at the icon's left edge.
    void showHelpDialog();
    void hideHelpDialog();

    QWidget *m_helpNext = nullptr;
};
