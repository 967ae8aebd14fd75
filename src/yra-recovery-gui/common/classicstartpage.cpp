/*
 * Gives the start pages a help icon beside their Next button, with a popup help dialog that opens
 * while the pointer is over the icon. A subclass first calls createHelpLabel, then
 * createHelpDialog, then fillHelpRow. The page filters the icon's events and turns Enter and Leave
 * into its enter and leave signals. The constructor wires those signals to showing and hiding the
 * dialog. The popup's position comes from the icon and from the Next widget that fillHelpRow
 * records.
 */
#include "classicstartpage.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

using Vekta::Gui::VGuiApplicationHelper;

ClassicStartPage::ClassicStartPage(QWidget *parent)
    : QWidget(parent)
{
    // These are direct connections, so the popup opens and closes inside the eventFilter call that
    // emits the signal.
    connect(this, &ClassicStartPage::enter, this, &ClassicStartPage::showHelpDialog);
    connect(this, &ClassicStartPage::leave, this, &ClassicStartPage::hideHelpDialog);
}

ClassicStartPage::~ClassicStartPage()
{
    // A popup of its own, outside the page's widget tree.
    delete m_helpDialog;
}

void ClassicStartPage::createHelpLabel(const QString &accessibleName)
{
    m_helpLabel = new QLabel;
    m_helpLabel->setAccessibleName(accessibleName);
    m_helpLabel->installEventFilter(this);
    m_helpLabel->setPixmap(HelpDialog::helpIcon(VGuiApplicationHelper::instance()->themeType()));
    m_helpLabel->setFixedSize(20, 20);
}

void ClassicStartPage::createHelpDialog(const QSize &size, const QList<HelpEntry> &entries)
{
    m_helpDialog = new HelpDialog;
    m_helpDialog->setFixedSize(size);
    QList<HelpEntry> content;
    m_helpDialog->makeContentList(entries, content);
    m_helpDialog->setContent(content);
}

void ClassicStartPage::fillHelpRow(QHBoxLayout *row, QWidget *next, const QString &placeholderName, int nextStretch,
                            Qt::Alignment nextAlignment)
{
    auto *placeholder = new QLabel;
    placeholder->setFixedSize(20, 20);
    placeholder->setAccessibleName(placeholderName);
    row->setContentsMargins(13, 0, 13, 0);
    row->addWidget(placeholder, 0, Qt::AlignLeft);
    row->addWidget(next, nextStretch, nextAlignment);
    row->addWidget(m_helpLabel, 0, Qt::AlignRight);
    // This is kept only to decide on which side of the icon the popup opens.
    m_helpNext = next;
}

bool ClassicStartPage::eventFilter(QObject *watched, QEvent *event)
{
    if (m_helpLabel && watched == m_helpLabel) {
        if (event->type() == QEvent::Enter)
            Q_EMIT enter();
        else if (event->type() == QEvent::Leave)
            Q_EMIT leave();
    }
    return QWidget::eventFilter(watched, event);
}

void ClassicStartPage::onThemeChange(VGuiApplicationHelper::ColorType themeType)
{
    if (m_helpLabel)
        m_helpLabel->setPixmap(HelpDialog::helpIcon(themeType));
}

void ClassicStartPage::showHelpDialog()
{
    if (!m_helpDialog || !m_helpLabel || !m_helpNext)
        return;
    const QPoint icon = m_helpLabel->mapToGlobal(QPoint(0, 0));
    const int nextX = m_helpNext->mapToGlobal(QPoint(0, 0)).x();
    // For example, with the icon at x 600, Next at x 300 and a dialog 250 wide, the popup spans
    // 350 to 600 and ends at the icon's left edge. With the icon at x 100 it starts at 100.
    const int x = icon.x() > nextX ? icon.x() - m_helpDialog->width() : icon.x();
    m_helpDialog->move(x, icon.y() - m_helpDialog->height() - 10);
    m_helpDialog->raise();
    m_helpDialog->activateWindow();
    m_helpDialog->show();
}

void ClassicStartPage::hideHelpDialog()
{
    if (!m_helpDialog)
        return;
    m_helpDialog->hide();
    // Hiding the popup can leave no window active. The page's window takes activation back only
    // when it has lost it.
    if (window() && !window()->isActiveWindow()) {
        raise();
        window()->activateWindow();
    }
}
