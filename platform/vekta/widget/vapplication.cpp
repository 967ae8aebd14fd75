/*
 * Sets up the application object: the accessibility factory, toolkit style and theme palette at
 * construction, then an application-wide filter that blocks window-system close requests for
 * windows whose close function is off. It also loads Qt's translation catalogues, holds the
 * product icon and description, and registers a single-instance key whose new-instance signal is
 * forwarded to VGuiApplicationHelper.
 */
#include "vapplication.h"

#include "vaccessiblefactory.h"
#include "vguiapplicationhelper.h"
#include "vsingleinstance.h"
#include "vstyle.h"
#include "vwindowmanagerhelper.h"

#include <QEvent>
#include <QLibraryInfo>
#include <QWidget>
#include <QTranslator>

namespace Vekta {
namespace Widget {

using Gui::VGuiApplicationHelper;

VApplication::VApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    VAccessibleFactory::install();
    QApplication::setStyle(new VStyle);
    VGuiApplicationHelper *helper = VGuiApplicationHelper::instance();
    // The palette is taken once, from the helper's theme type at construction.
    QApplication::setPalette(VGuiApplicationHelper::standardPalette(helper->themeType()));
    // A filter on the application itself sees events for every object, so each window's close
    // event passes through eventFilter().
    installEventFilter(this);
}

bool VApplication::eventFilter(QObject *watched, QEvent *event)
{
    // A window's widget gets a spontaneous close event only when the close
    // comes from the window system; close() and quit() send plain ones.
    if (event->type() == QEvent::Close && event->spontaneous() && watched->isWidgetType()) {
        const auto *widget = static_cast<QWidget *>(watched);
        // Only windows are checked; the window handle's disabled Motif functions decide whether
        // closing is switched off.
        if (widget->isWindow()
            && Gui::VWindowManagerHelper::disabledMotifFunctions(widget->windowHandle())
                   .testFlag(Gui::VWindowManagerHelper::FUNC_CLOSE)) {
            // Ignoring the event and returning true stops its delivery, so the window stays open.
            event->ignore();
            return true;
        }
    }
    return QApplication::eventFilter(watched, event);
}

VApplication::~VApplication() = default;

bool VApplication::loadTranslator(const QList<QLocale> &locales)
{
    const QString directory = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    bool loaded = false;
    for (const QLocale &locale : locales) {
        // Each locale gets its own translator parented to the application; a failed load is
        // deleted at once and each successful one stays installed, so two locales may install two
        // catalogues.
        auto *translator = new QTranslator(this);
        // Files are looked up as qtbase plus "_" and the locale's name forms, in Qt's translations
        // directory.
        if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), directory)) {
            installTranslator(translator);
            loaded = true;
        } else {
            delete translator;
        }
    }
    return loaded;
}

void VApplication::setProductIcon(const QIcon &icon)
{
    m_productIcon = icon;
}

QIcon VApplication::productIcon() const
{
    return m_productIcon;
}

void VApplication::setApplicationDescription(const QString &description)
{
    m_description = description;
}

QString VApplication::applicationDescription() const
{
    return m_description;
}

bool VApplication::setSingleInstance(const QString &key)
{
    // The VSingleInstance is made and connected once; later calls reuse the same object and only
    // register again.
    if (!m_instance) {
        m_instance = new Core::VSingleInstance(this);
        connect(m_instance, &Core::VSingleInstance::newInstance, VGuiApplicationHelper::instance(),
                &VGuiApplicationHelper::newProcessInstance);
    }
    return m_instance->registerInstance(key);
}

QStyle *VApplication::setStyle(const QString &name)
{
    // The comparison ignores case, so "Opaline" also selects the toolkit style.
    if (name.compare(QLatin1String("opaline"), Qt::CaseInsensitive) != 0)
        return QApplication::setStyle(name);
    // An existing VStyle is kept, so asking for opaline twice does not replace it.
    if (!qobject_cast<VStyle *>(QApplication::style()))
        QApplication::setStyle(new VStyle);
    return QApplication::style();
}

} // namespace Widget
} // namespace Vekta
