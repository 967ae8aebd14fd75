#pragma once

#include "settingsitem.h"

#include <QPointer>

class QRadioButton;
class QVBoxLayout;

namespace Vekta {
namespace Widget {
class VTipLabel;
} // namespace Widget
} // namespace Vekta

/**
 * A row with a radio button and an optional content widget under it that
 * is enabled only while the radio is checked. A red tip label can take the
 * place of both (setItemVisible(false)), e.g. to say why the choice is not
 * offered.
 */
class RadioItem : public SettingsItem
{
    Q_OBJECT

public:
    explicit RadioItem(QWidget *parent = nullptr);

    QRadioButton *radioButton() const;
    QWidget *contentWidget() const;

    void setText(const QString &text);
    void setRadioAccessibleName(const QString &name);
    void setRadioToolTip(const QString &toolTip);
    void setTipText(const QString &text);

    bool isChecked() const;
    /// Checks or unchecks the radio and enables the content to match.
    void setChecked(bool checked);
    /// Puts @p widget under the radio, enabled while the radio is checked.
    /// A previous content widget is hidden, handed back to the caller (no
    /// parent) and no longer follows the radio.
    void setContentWidget(QWidget *widget);
    /// Shows the radio part, or, when @p visible is false, the tip instead.
    void setItemVisible(bool visible);

private:
    QVBoxLayout *m_contentLayout;
    QRadioButton *m_radioButton;
    QPointer<QWidget> m_contentWidget;
    Vekta::Widget::VTipLabel *m_tipLabel;
    QVBoxLayout *m_mainLayout;
    QWidget *m_radioWidget;
};
