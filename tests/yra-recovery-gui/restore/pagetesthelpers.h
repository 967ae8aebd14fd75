#pragma once

// Finding the restore pages' widgets and answering their dialogs.

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QWidget>

namespace PageTest {

template <typename T = QWidget>
T *named(QWidget *root, const QString &name)
{
    const QList<T *> found = root->findChildren<T *>();
    for (T *widget : found) {
        if (widget->accessibleName() == name)
            return widget;
    }
    return nullptr;
}

/// The text of the page's word-wrapped tip line, empty while it is hidden.
inline QString tips(QWidget *page)
{
    const QList<QLabel *> labels = page->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    for (QLabel *label : labels) {
        if (label->wordWrap())
            return label->isVisible() ? label->text() : QString();
    }
    return QStringLiteral("<no tip line>");
}

inline void setDialogAnswers(const QJsonObject &answers)
{
    qputenv("YRA_TEST_DIALOG_ANSWERS", QJsonDocument(answers).toJson(QJsonDocument::Compact));
}

} // namespace PageTest
