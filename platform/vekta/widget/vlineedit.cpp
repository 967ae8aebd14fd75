/*
 * Wraps one QLineEdit in a plain QWidget with a horizontal layout, so subclasses can put widgets
 * beside the edit through editLayout(). The constructor builds both, hands focus to the edit and
 * re-emits the edit's four signals as the wrapper's own. Every other method passes straight
 * through to the inner edit.
 */
#include "vlineedit.h"

#include "vaccessiblefactory.h"

#include <QHBoxLayout>
#include <QLineEdit>

namespace Vekta {
namespace Widget {

VLineEdit::VLineEdit(QWidget *parent)
    : QWidget(parent)
    , m_edit(new QLineEdit(this))
    , m_layout(new QHBoxLayout(this))
{
    VAccessibleFactory::install();
    // Zero margins let the inner edit fill the wrapper; the spacing of 6 only shows once a
    // subclass adds a second widget to the row.
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(6);
    m_layout->addWidget(m_edit);
    m_edit->setMinimumHeight(32);
    m_edit->setTextMargins(4, 0, 4, 0);
    setFocusProxy(m_edit);
    connect(m_edit, &QLineEdit::textChanged, this, &VLineEdit::textChanged);
    connect(m_edit, &QLineEdit::textEdited, this, &VLineEdit::textEdited);
    connect(m_edit, &QLineEdit::editingFinished, this, &VLineEdit::editingFinished);
    connect(m_edit, &QLineEdit::returnPressed, this, &VLineEdit::returnPressed);
}

QLineEdit *VLineEdit::lineEdit() const
{
    return m_edit;
}

QString VLineEdit::text() const
{
    return m_edit->text();
}

void VLineEdit::setText(const QString &text)
{
    m_edit->setText(text);
}

void VLineEdit::clear()
{
    m_edit->clear();
}

QString VLineEdit::placeholderText() const
{
    return m_edit->placeholderText();
}

void VLineEdit::setPlaceholderText(const QString &text)
{
    m_edit->setPlaceholderText(text);
}

void VLineEdit::setAlignment(Qt::Alignment alignment)
{
    m_edit->setAlignment(alignment);
}

void VLineEdit::setMaxLength(int length)
{
    m_edit->setMaxLength(length);
}

QHBoxLayout *VLineEdit::editLayout() const
{
    return m_layout;
}

} // namespace Widget
} // namespace Vekta
