/*
 * Reports a label's role from what it currently shows, and gives its text as plain text. Rich text
 * is turned into plain text through a temporary text document.
 */
#include "vaccessiblelabel.h"

#include <QLabel>
#include <QTextDocument>

namespace Vekta {
namespace Widget {

VAccessibleLabel::VAccessibleLabel(QWidget *label)
    : VAccessibleTextWidget(label, QAccessible::StaticText)
{
}

QAccessible::Role VAccessibleLabel::role() const
{
    const auto *label = static_cast<const QLabel *>(widget());
    if (label->movie())
        return QAccessible::Animation;
    // A label with both text and a picture stays static text; only empty text with a pixmap makes
    // it a graphic.
    if (label->text().isEmpty() && !label->pixmap().isNull())
        return QAccessible::Graphic;
    return QAccessible::StaticText;
}

QString VAccessibleLabel::shownText() const
{
    const auto *label = static_cast<const QLabel *>(widget());
    const QString text = label->text();
    // AutoText counts as rich only when Qt::mightBeRichText guesses so from the text itself.
    const bool rich = label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (!rich)
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

} // namespace Widget
} // namespace Vekta
