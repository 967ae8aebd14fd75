/*
 * Builds the "Other Ways" page, where the user picks a directory of *.zem image files, sees their
 * total size and starts a system restore. A pick goes from onSelectPathBtnClicked to
 * setBackupDirectory, which fills the path and size labels and enables Start.
 * startZemRestoreBtnClicked reads the directory back out of the path label and emits it. setTips
 * switches the busy state of the spinner, all three buttons and the tip line together. When the
 * page is not busy and no tip is given, the tip line falls back to the red attention text.
 */
#include "zemfilerestorewidget.h"

#include "utils.h"
#include "vfontsizemanager.h"
#include "vguiapplicationhelper.h"
#include "vlabel.h"
#include "vspinner.h"
#include "vsuggestbutton.h"
#include "widgetfont.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using Vekta::Gui::VGuiApplicationHelper;
using Vekta::Widget::VFontSizeManager;
using Vekta::Widget::VLabel;
using Vekta::Widget::VSpinner;
using Vekta::Widget::VSuggestButton;

namespace {

// Shared by the tip line's first state and by setTips whenever it is not busy.
const QString RedStyle = QStringLiteral("QLabel {color: #FF0000;border: none;background-color: transparent;}");
// The character that elidedText inserts; if the path label contains it, the text was shortened and
// the full path sits in the tooltip.
const QChar Ellipsis(0x2026);

// A function rather than a constant, so the text is translated each time it is used, after the
// translator is installed.
QString attentionText()
{
    return zemFileRestoreWidget::tr("Attention: Your current system will be restored. Please proceed carefully!");
}

} // namespace

zemFileRestoreWidget::zemFileRestoreWidget(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("zemFileRestoreWidget"));
    // Connected before initUI; onThemeChange is empty, so neither the signal nor the later direct
    // call changes anything.
    connect(VGuiApplicationHelper::instance(), &VGuiApplicationHelper::themeTypeChanged, this,
            &zemFileRestoreWidget::onThemeChange);
    initUI();
    initConnect();
    onThemeChange();
}

void zemFileRestoreWidget::initUI()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    m_titleLabel = new VLabel(tr("Other Ways"), this);
    m_titleLabel->setAccessibleName(QStringLiteral("yraOtherWays_OtherWaysTitle"));
    VFontSizeManager::instance()->bind(m_titleLabel, VFontSizeManager::T3);
    WidgetFont::setWeight(m_titleLabel, QFont::Bold);
    m_subTitleLabel = new VLabel(tr("Select the system backup of Tamsel OS 20"), this);
    m_subTitleLabel->setAccessibleName(QStringLiteral("yraOtherWays_OtherWaysSubTitle"));
    layout->addWidget(m_titleLabel, 0, Qt::AlignHCenter);
    layout->addWidget(m_subTitleLabel, 0, Qt::AlignHCenter);

    m_fileWidget = new QWidget(this);
    auto *fileLayout = new QVBoxLayout(m_fileWidget);
    auto *folderIcon = new VLabel(m_fileWidget);
    folderIcon->setAccessibleName(QStringLiteral("yraOtherWays_FileManagerLabel"));
    folderIcon->setPixmap(Utils::hidpiPixmap(QStringLiteral(":/resources/icons/file_manager.svg"), QSize(96, 96)));
    m_pathLabel = new VLabel(m_fileWidget);
    m_pathLabel->setAccessibleName(QStringLiteral("yraOtherWays_DestPathLabel"));
    // The path and size labels stay hidden until a directory with image files is accepted.
    m_pathLabel->hide();
    m_sizeLabel = new VLabel(m_fileWidget);
    m_sizeLabel->hide();
    m_selectPathBtn = new QPushButton(tr("Select a directory"), m_fileWidget);
    m_selectPathBtn->setAccessibleName(QStringLiteral("yraOtherWays_SelectFile"));
    m_selectPathBtn->setStyleSheet(
        QStringLiteral("QPushButton {color: #0081FF;border: none;background-color: transparent;}"));
    // The casts give the initializer list one element type, QWidget*, so the range-for can walk
    // it.
    for (QWidget *widget : {static_cast<QWidget *>(folderIcon), static_cast<QWidget *>(m_pathLabel),
                            static_cast<QWidget *>(m_sizeLabel), static_cast<QWidget *>(m_selectPathBtn)})
        fileLayout->addWidget(widget, 0, Qt::AlignHCenter);
    layout->addStretch();
    layout->addWidget(m_fileWidget, 0, Qt::AlignHCenter);

    auto *tipsWidget = new QWidget(this);
    tipsWidget->setFixedHeight(36);
    auto *tipsLayout = new QHBoxLayout(tipsWidget);
    tipsLayout->setSpacing(10);
    tipsLayout->setContentsMargins(0, 0, 0, 0);
    m_spinner = new VSpinner(tipsWidget);
    m_spinner->setAccessibleName(QStringLiteral("yraOtherWays_VSpinner"));
    m_spinner->setFixedSize(16, 16);
    m_spinner->setFocusPolicy(Qt::NoFocus);
    m_spinner->hide();
    m_errorLabel = new VLabel(attentionText(), tipsWidget);
    m_errorLabel->setAccessibleName(QStringLiteral("yraOtherWays_ErrorInfoLabel"));
    m_errorLabel->setStyleSheet(RedStyle);
    tipsLayout->addStretch();
    tipsLayout->addWidget(m_spinner);
    tipsLayout->addWidget(m_errorLabel);
    tipsLayout->addStretch();
    // Together with the stretch below, this gives two stretches under the file widget against one
    // above it, so the spare height splits 1:2, with more space below.
    layout->addStretch();
    layout->addStretch();
    layout->addWidget(tipsWidget, 0, Qt::AlignHCenter);

    m_cancelBtn = new QPushButton(QObject::tr("Cancel", "button"), this);
    m_cancelBtn->setAccessibleName(QStringLiteral("yraOtherWays_Cancel"));
    m_cancelBtn->setFixedSize(140, 36);
    m_startBtn = new VSuggestButton(QObject::tr("Start Restore"), this);
    m_startBtn->setAccessibleName(QStringLiteral("yraOtherWays_Restore"));
    m_startBtn->setFixedSize(140, 36);
    // Start stays off until setBackupDirectory accepts a directory.
    m_startBtn->setEnabled(false);
    auto *buttonLayout = new QHBoxLayout;
    buttonLayout->setSpacing(10);
    buttonLayout->addStretch();
    buttonLayout->addWidget(m_cancelBtn);
    buttonLayout->addWidget(m_startBtn);
    buttonLayout->addStretch();
    layout->addLayout(buttonLayout);
}

void zemFileRestoreWidget::initConnect()
{
    connect(m_selectPathBtn, &QPushButton::clicked, this, &zemFileRestoreWidget::onSelectPathBtnClicked);
    // Cancel is forwarded straight to the signal, with no handling of its own on this page.
    connect(m_cancelBtn, &QPushButton::clicked, this, &zemFileRestoreWidget::cancelBtnSignal);
    connect(m_startBtn, &QPushButton::clicked, this, &zemFileRestoreWidget::startZemRestoreBtnClicked);
}

void zemFileRestoreWidget::onThemeChange()
{
}

void zemFileRestoreWidget::onSelectPathBtnClicked()
{
    // A cancelled dialog returns an empty string, which is ignored, so the previous pick and its
    // labels remain.
    const QString path =
        QFileDialog::getExistingDirectory(parentWidget(), QString(), QString(), QFileDialog::ReadOnly);
    if (!path.isEmpty())
        setBackupDirectory(path);
}

void zemFileRestoreWidget::setBackupDirectory(const QString &path)
{
    // An empty path resets the file area to its first state, with Start off.
    if (path.isEmpty()) {
        m_pathLabel->clear();
        m_pathLabel->hide();
        m_sizeLabel->clear();
        m_sizeLabel->hide();
        m_startBtn->setEnabled(false);
        m_selectPathBtn->setText(tr("Select a directory"));
        m_selectPathBtn->setAccessibleName(QStringLiteral("yraOtherWays_SelectFile"));
        return;
    }

    // Only readable regular files whose names match *.zem count, sorted by name; only their sizes
    // are used.
    const QFileInfoList images = QDir(path).entryInfoList({QStringLiteral("*.zem")}, QDir::Files | QDir::Readable,
                                                          QDir::Name);
    // A directory with no image file changes nothing: the earlier path, size and Start state all
    // stay.
    if (images.isEmpty())
        return;
    // A 64-bit sum, so several large image files do not overflow.
    quint64 total = 0;
    for (const QFileInfo &image : images)
        total += quint64(image.size());
    // Divided by 1073741824 (2^30) and printed with no decimals, so the size is rounded: 1.6 GiB
    // shows "2G", and anything under 0.5 GiB shows "0G".
    const QString size =
        QStringLiteral("%1 : %2G").arg(tr("Backup file size"), QString::number(total / 1073741824.0, 'f', 0));

    // A label that was never shown has no width of its own yet; the page's
    // width is what it can take.
    const int room = qMax(m_pathLabel->width(), width() - 80);
    const QString shown = m_pathLabel->fontMetrics().elidedText(path, Qt::ElideMiddle, room);
    m_pathLabel->setText(shown);
    // The tooltip holds the full path only when the text was elided; startZemRestoreBtnClicked
    // depends on this to recover the directory.
    m_pathLabel->setToolTip(shown.contains(Ellipsis) ? path : QString());
    m_pathLabel->show();
    m_sizeLabel->setText(size);
    m_sizeLabel->show();
    m_startBtn->setEnabled(true);
    m_selectPathBtn->setText(tr("Reselect a directory"));
    m_selectPathBtn->setAccessibleName(QStringLiteral("yraOtherWays_ReselectFile"));
}

void zemFileRestoreWidget::startZemRestoreBtnClicked()
{
    const QString text = m_pathLabel->text();
    // Emits the tooltip when the label shows an ellipsis, otherwise the label text itself.
    Q_EMIT startZemRestoreSignal(text.contains(Ellipsis) ? m_pathLabel->toolTip() : text);
}

void zemFileRestoreWidget::setTips(bool busy, const QString &tips)
{
    if (busy) {
        // Busy starts the spinner before showing it; the other branch hides it first and then
        // stops it.
        m_spinner->start();
        m_spinner->show();
    } else {
        m_spinner->hide();
        m_spinner->stop();
    }
    m_selectPathBtn->setEnabled(!busy);
    m_cancelBtn->setEnabled(!busy);
    m_startBtn->setEnabled(!busy);
    // While busy the tips are shown as given, even when empty; when not busy, empty tips fall back
    // to the attention text.
    m_errorLabel->setText(busy || !tips.isEmpty() ? tips : attentionText());
    // Busy text gets no style sheet; otherwise it turns red again.
    m_errorLabel->setStyleSheet(busy ? QString() : RedStyle);
    m_errorLabel->show();
}

void zemFileRestoreWidget::setTipsText(const QString &tips)
{
    // Changes the text only; the spinner, the buttons and the style stay as setTips left them.
    m_errorLabel->setText(tips);
}
