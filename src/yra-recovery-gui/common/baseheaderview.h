#pragma once

#include <QHeaderView>

/**
 * The header of the program's tables: a faint panel with rounded top
 * corners, thin separators, a hover tint, a sort arrow and, for the
 * data-selection table (model named "ID_UserDataBackupSelectWidget"), a
 * check-all box in the first section.
 *
 * A left press on the box's place flips the check state between checked
 * and unchecked (a mixed state goes to checked) and emits checkAllChanged;
 * the page reports the resulting state back with setCheckState().
 */
class BaseHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    BaseHeaderView(Qt::Orientation orientation, QWidget *parent);

    /// A Qt::CheckState value; repaints when it changes.
    void setCheckState(int state);
    int checkState() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void checkAllChanged(Qt::CheckState checkState);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

    /// Whether a model named "ID_UserDataBackupSelectWidget" gets the
    /// check-all box; the family without check box switches it off.
    bool m_checkAllBoxShown = true;

private:
    int sectionAt(const QPointF &position) const;
    void setHoverSection(int section);
    void paintBackground();
    void paintFocusFrame();
    QColor sectionTextColor(int logicalIndex) const;
    void paintSectionTitle(QPainter *painter, const QRect &textRect, int logicalIndex) const;

    int m_spacing = 1;
    int m_hoverSection = -1;
    int m_pressedSection = -1;
    int m_checkState = Qt::Checked;
};
