#pragma once

#include "vframe.h"

#include <QPixmap>

namespace Vekta {
namespace Widget {
class VLabel;
class VTipLabel;
} // namespace Widget
} // namespace Vekta

/**
 * A selectable card of the start pages: icon, bold title, lighter
 * description and a check mark, laid out as a wide row or a square card.
 *
 * A card without a description shows its title as its tool tip, so that a
 * title cut by the card's size can still be read.
 *
 * Hovering tints the card; releasing a mouse button on an enabled card
 * checks it and emits clicked(true), also when it was checked already. The
 * card never unchecks itself: the owner keeps a group of cards exclusive
 * with setChecked(false) on the others.
 *
 * The owner sets the layout id, then calls initLayout() once. The labels are
 * made without parent and become the card's children when the layout takes
 * them; the card frees them in any case.
 */
class ItemFrame : public Vekta::Widget::VFrame
{
    Q_OBJECT

public:
    /// Layout ids of the settings file: one per classic module and form.
    enum LayoutId {
        BackupRowLayout = 1001,
        BackupCardLayout = 1002,
        RestoreRowLayout = 2001,
        RestoreCardLayout = 2002,
        AdvancedRowLayout = 3001,
        AdvancedCardLayout = 3002
    };

    /// @p iconPath is not shown: the owner sets the icon with setIconPixmap().
    ItemFrame(const QString &title, const QString &description, const QString &iconPath,
              QWidget *parent = nullptr);
    ~ItemFrame() override;

    /// Takes effect at the next initLayout().
    void setItemLayout(int layoutId);

    /// Builds the row or card layout that the layout id selects; an unknown
    /// id logs a warning and builds nothing.
    virtual void initLayout();
    /// The card layout: check mark at the top right, centred icon, title and
    /// the description (hidden unless made visible) below.
    virtual void initVerticalLayout();
    /// The row layout: icon, title over a one-line description cut at 490
    /// pixels, the check mark at the top of the trailing side.
    virtual void initHorizontalLayout();

    void setIconPixmap(const QString &path, const QSize &size);
    void setChecked(bool checked);
    bool isChecked() const;
    /// A highlight flag for subclasses; the card itself does not read it.
    void setSelected(bool selected);
    bool isSelected() const;
    void setDescriptionVisible(bool visible);

    void setFrameAccessibleName(const QString &name);
    void setTitleAccessibleName(const QString &name);
    void setDescriptionAccessibleName(const QString &name);
    void setIconAccessibleName(const QString &name);
    void setCheckIconAccessibleName(const QString &name);

Q_SIGNALS:
    void clicked(bool checked);

protected:
    bool event(QEvent *event) override;

    /// Gives the description label the whole @p text as tool tip when
    /// @p text, cut to the label's width, shows an ellipsis; clears it else.
    void updateDescriptionToolTip(const QString &text);
    /// What a mouse-button release on an enabled card does: shows the check
    /// mark unless checked already, then emits clicked(true).
    void checkByRelease();

    Vekta::Widget::VLabel *m_titleLabel;
    Vekta::Widget::VTipLabel *m_descriptionLabel;
    QString m_description;
    Vekta::Widget::VLabel *m_iconLabel;
    QPixmap m_checkPixmap;
    Vekta::Widget::VLabel *m_checkedIconLabel;
    bool m_isChecked = false;
    bool m_descriptionVisible = false;
    bool m_isSelected = false;
    int m_layout = -1;

private:
    void showCheckMark();
};
