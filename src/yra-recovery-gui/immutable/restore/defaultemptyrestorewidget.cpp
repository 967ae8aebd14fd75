/*
 * Builds the restore module's empty page from top to bottom: a bold title, a picture for the
 * current theme, a wrapped placeholder message and a "Create Backup" button, whose click is
 * re-emitted as notifyShowBackupPage. The constructor runs initUI before initLayout because the
 * layout places the widgets that initUI creates. It calls updateTheme last because that sets the
 * picture on m_iconLabel, and themeTypeChanged runs updateTheme again so the picture follows the
 * theme.
 */
#include "defaultemptyrestorewidget.h"

#include "utils.h"
#include "vfontsizemanager.h"
#include "vguiapplicationhelper.h"
#include "vlabel.h"
#include "vpalette.h"

#include <QPushButton>
#include <QVBoxLayout>

using Vekta::Gui::VGuiApplicationHelper;
using Vekta::Widget::VFontSizeManager;
using Vekta::Widget::VLabel;

namespace {

// Copies the widget's current font, changes only its weight and sets it back, so the family and
// the size bound by the font manager are kept.
void setWeight(QWidget *widget, QFont::Weight weight)
{
    QFont font = widget->font();
    font.setWeight(weight);
    widget->setFont(font);
}

} // namespace

DefaultEmptyRestoreWidget::DefaultEmptyRestoreWidget(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("DefaultEmptyRestoreWidget"));
    initUI();
    // Must follow initUI: every widget it adds is created there.
    initLayout();
    // Runs after initUI because it writes to m_iconLabel.
    updateTheme();
}

void DefaultEmptyRestoreWidget::showBackupPage()
{
    Q_EMIT notifyShowBackupPage();
}

// Each theme's picture is read the first time that theme is on: most
// sessions never see the other one.
void DefaultEmptyRestoreWidget::updateTheme()
{
    const bool dark = VGuiApplicationHelper::instance()->themeType() == VGuiApplicationHelper::DarkType;
    QPixmap &picture = dark ? m_darkPixmap : m_lightPixmap;
    // A null pixmap means this theme's picture has not been loaded yet; once loaded it is reused
    // on every later switch back.
    if (picture.isNull())
        picture = Utils::hidpiPixmap(dark ? QStringLiteral(":/resources/icons/v25/default_no_backup_files_dark.png")
                                          : QStringLiteral(":/resources/icons/v25/default_no_backup_files.png"),
                                     QSize(174, 164));
    m_iconLabel->setPixmap(picture);
}

void DefaultEmptyRestoreWidget::initUI()
{
    m_title = new VLabel(tr("Backup files"), this);
    m_title->setAccessibleName(QStringLiteral("DefaultEmptyRestoreWidget_BackupFiles"));
    VFontSizeManager::instance()->bind(m_title, VFontSizeManager::T3);
    setWeight(m_title, QFont::Bold);
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The title's palette gets a black BrightText brush; the other roles keep the widget's
    // palette.
    QPalette titlePalette = m_title->palette();
    titlePalette.setBrush(QPalette::BrightText, QBrush(Qt::black));
    m_title->setPalette(titlePalette);

    m_newBackupButton = new QPushButton(tr("Create Backup"), this);
    m_newBackupButton->setAccessibleName(QStringLiteral("yra_DefaultEmptyRestoreWidget_newBackupButton"));
    VFontSizeManager::instance()->bind(m_newBackupButton, VFontSizeManager::T5);
    setWeight(m_newBackupButton, QFont::Normal);

    m_iconLabel = new VLabel(this);
    m_iconLabel->setAccessibleName(QStringLiteral("DefaultEmptyRestoreWidget_NoBackupFilesIcon"));

    m_message = new VLabel(tr("No available backup files to restore"), this);
    m_message->setAlignment(Qt::AlignHCenter);
    m_message->setAccessibleName(QStringLiteral("DefaultEmptyRestoreWidget_NoBackupFilesToRestore"));
    VFontSizeManager::instance()->bind(m_message, VFontSizeManager::T5);
    setWeight(m_message, QFont::Normal);
    m_message->setForegroundRole(Vekta::Gui::VPalette::PlaceholderColor);
    m_message->setWordWrap(true);

    connect(m_newBackupButton, &QPushButton::clicked, this, &DefaultEmptyRestoreWidget::showBackupPage);
    // The lambda is bound to this widget, so the connection ends when the page is destroyed.
    connect(VGuiApplicationHelper::instance(), &VGuiApplicationHelper::themeTypeChanged, this,
            [this] { updateTheme(); });
}

void DefaultEmptyRestoreWidget::initLayout()
{
    m_layout = new QVBoxLayout(this);
    // Only a 12-pixel left margin; the fixed spacings of 10, 110, 24 and 184 put the title at the
    // top and stack the picture, message and button in a centred column below it.
    m_layout->setContentsMargins(12, 0, 0, 0);
    m_layout->addSpacing(10);
    m_layout->addWidget(m_title, 0, Qt::AlignLeft);
    m_layout->addSpacing(110);
    m_layout->addWidget(m_iconLabel, 0, Qt::AlignHCenter);
    m_layout->addWidget(m_message, 0, Qt::AlignHCenter);
    m_layout->addSpacing(24);
    m_layout->addWidget(m_newBackupButton, 0, Qt::AlignHCenter);
    m_layout->addSpacing(184);
}
