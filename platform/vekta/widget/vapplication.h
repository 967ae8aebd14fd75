#pragma once

#include <QApplication>
#include <QIcon>
#include <QList>
#include <QLocale>

#include "vmovetocenter.h"

namespace Vekta {
namespace Core {
class VSingleInstance;
}

namespace Widget {

/**
 * The toolkit's application object. It installs the toolkit style
 * ("opaline", a VStyle over Fusion) and the palette of the current theme
 * (see VGuiApplicationHelper) as soon as it exists, and refuses the window
 * manager's close requests for windows whose close function is switched
 * off (VWindowManagerHelper).
 */
class VApplication : public QApplication
{
    Q_OBJECT

public:
    VApplication(int &argc, char **argv);
    ~VApplication() override;

    /// Installs Qt's own catalogues (qtbase) for @p locales where present;
    /// true when at least one was found.
    bool loadTranslator(const QList<QLocale> &locales = {QLocale::system()});

    void setProductIcon(const QIcon &icon);
    QIcon productIcon() const;
    void setApplicationDescription(const QString &description);
    QString applicationDescription() const;

    /**
     * Makes this process the one instance of @p key for the current user.
     * True for the first instance. False, at once, when another instance
     * with the same key runs for this user; that one then emits
     * VGuiApplicationHelper::newProcessInstance() with this process's id and
     * arguments.
     */
    bool setSingleInstance(const QString &key);

    using QApplication::setStyle;
    /// "opaline" is the toolkit style (kept when it is already in place);
    /// other names go to QApplication::setStyle().
    static QStyle *setStyle(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QIcon m_productIcon;
    QString m_description;
    Core::VSingleInstance *m_instance = nullptr;
};

} // namespace Widget
} // namespace Vekta
