#pragma once

#include <QFrame>

/**
 * One row of a settings-like block. A group that gives its rows their own
 * backgrounds has each paint a rounded panel in the item-background colour;
 * the isErr property lets style sheets mark a row in error.
 */
class SettingsItem : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(bool isErr READ isErr DESIGNABLE true SCRIPTABLE true)

public:
    explicit SettingsItem(QWidget *parent = nullptr);

    bool isErr() const;
    /// Restyles the row when the value changes, so that style sheets keyed
    /// on the property apply.
    virtual void setIsErr(bool isErr);
    /// From now on the row paints its own rounded background.
    void addBackground();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool m_isErr = false;
    bool m_hasBackground = false;
};
