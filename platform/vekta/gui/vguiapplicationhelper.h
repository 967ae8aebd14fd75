#pragma once

#include "vpalette.h"

#include <QObject>
#include <QStringList>

namespace Vekta {
namespace Gui {

/**
 * The application's theme: light or dark, the palettes that go with it and
 * the news that the running instance was started again.
 *
 * The theme type is always LightType or DarkType. It comes from, in order:
 * setThemeType(); the environment variable YRA_THEME_TYPE ("1" light, "2"
 * dark, read once); the lightness of the application palette's window
 * colour (below 128 is dark). When the type changes the helper installs the
 * matching application palette and emits themeTypeChanged() once.
 */
class VGuiApplicationHelper : public QObject
{
    Q_OBJECT

public:
    enum ColorType { UnknownType = 0, LightType = 1, DarkType = 2 };
    Q_ENUM(ColorType)

    static VGuiApplicationHelper *instance();

    ColorType themeType() const;
    /// Forces @p type (UnknownType goes back to detection), installs its
    /// application palette and emits themeTypeChanged() when the type changed.
    void setThemeType(ColorType type);

    /// The application palette with the colour types of the current theme.
    VPalette applicationPalette() const;
    /// The toolkit's palette of @p type (LightType when unknown).
    static VPalette standardPalette(ColorType type);

Q_SIGNALS:
    void themeTypeChanged(ColorType themeType);
    /// The program was started again by the same user; emitted in the
    /// running instance with the new process's id and arguments.
    void newProcessInstance(qint64 pid, const QStringList &arguments);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit VGuiApplicationHelper(QObject *parent);

    ColorType detectedType() const;
    void updateType(ColorType type);

    ColorType m_forced = UnknownType;
    ColorType m_type = LightType;
    bool m_applying = false;
};

} // namespace Gui
} // namespace Vekta
