#pragma once

#include <QHash>
#include <QObject>

class QWidget;

namespace Vekta {
namespace Widget {

/**
 * Font size steps that follow the system font size. A bound widget's font
 * pixel size is that of its size type, set at once and again whenever the
 * application font changes; nothing else of the font (weight, family,
 * style) is touched.
 *
 * T6 is the application font's own size; for an application font of 14 px
 * the steps are T1 28, T2 24, T3 20, T4 18, T5 15, T6 14, T7 12, T8 11,
 * T9 10 and T10 9 px, and they scale with it.
 */
class VFontSizeManager : public QObject
{
    Q_OBJECT

public:
    enum SizeType { T1 = 1, T2, T3, T4, T5, T6, T7, T8, T9, T10 };
    Q_ENUM(SizeType)

    static VFontSizeManager *instance();

    void bind(QWidget *widget, SizeType type);
    void unbind(QWidget *widget);
    int fontPixelSize(SizeType type) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit VFontSizeManager(QObject *parent);
    void apply(QWidget *widget, SizeType type) const;
    void applyAll();
    void forget(QObject *widget);

    QHash<QObject *, SizeType> m_bound; ///< keys are widgets
};

} // namespace Widget
} // namespace Vekta
