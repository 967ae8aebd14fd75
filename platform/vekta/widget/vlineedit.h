#pragma once

#include <QWidget>

class QHBoxLayout;
class QLineEdit;

namespace Vekta {
namespace Widget {

/**
 * A widget around one QLineEdit, which is its focus proxy. The inner edit
 * is reachable through lineEdit() for what the wrapper does not forward.
 */
class VLineEdit : public QWidget
{
    Q_OBJECT

public:
    explicit VLineEdit(QWidget *parent = nullptr);

    QLineEdit *lineEdit() const;

    QString text() const;
    void setText(const QString &text);
    void clear();

    QString placeholderText() const;
    void setPlaceholderText(const QString &text);
    void setAlignment(Qt::Alignment alignment);
    void setMaxLength(int length);

Q_SIGNALS:
    void textChanged(const QString &text);
    void textEdited(const QString &text);
    void editingFinished();
    void returnPressed();

protected:
    /// The row that holds the inner edit; subclasses add their own widgets.
    QHBoxLayout *editLayout() const;

private:
    QLineEdit *m_edit;
    QHBoxLayout *m_layout;
};

} // namespace Widget
} // namespace Vekta
