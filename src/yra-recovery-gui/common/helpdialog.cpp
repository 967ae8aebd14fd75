/*
 * A translucent popup that lists help entries. setContent rebuilds its single vertical layout each
 * time it is called. The destructor frees that layout only while no widget owns it. helpIcon
 * derives a pixmap for each theme from one cached rendering of the icon.
 */
#include "helpdialog.h"

#include "utils.h"
#include "vlabel.h"

#include <QLayoutItem>
#include <QPainter>
#include <QVBoxLayout>

using Vekta::Widget::VLabel;

HelpDialog::HelpDialog(QWidget *parent)
    : Vekta::Widget::VBlurEffectWidget(parent)
    , m_layout(new QVBoxLayout)
{
    // With this flag the X11 window manager neither decorates nor places the popup, so the
    // caller's move() alone sets its position.
    setWindowFlags(windowFlags() | Qt::X11BypassWindowManagerHint);
    setBlendMode(TranslucentBlend);
}

HelpDialog::~HelpDialog()
{
    // The layout belongs to the dialog once setContent() has installed it.
    if (!m_layout->parent())
        delete m_layout;
}

QPixmap HelpDialog::helpIcon(int themeType)
{
    // The icon is rendered once for the process. Each call returns it as it is, or a tinted copy.
    static const QPixmap icon =
        Utils::hidpiPixmap(QStringLiteral(":/resources/icons/help_32px.svg"), QSize(20, 20));
    if (themeType == 1)
        return icon;
    if (themeType != 2)
        return QPixmap();

    QPixmap silhouette = icon;
    QPainter painter(&silhouette);
    // SourceIn keeps the icon's alpha and replaces its colour, so only the shape is painted, in
    // white at alpha 70 of 255.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(silhouette.rect(), QColor(255, 255, 255, 70));
    painter.end();
    return silhouette;
}

void HelpDialog::setContent(const QList<HelpEntry> &entries)
{
    clearLayout(m_layout);
    m_layout->setContentsMargins(10, 10, 10, 10);
    m_layout->setSpacing(10);
    // Stretches at both ends keep the entries centred vertically in the fixed-size dialog.
    m_layout->addStretch(0);

    for (const HelpEntry &entry : entries) {
        auto *entryWidget = new QWidget;
        auto *entryLayout = new QVBoxLayout(entryWidget);
        entryLayout->setContentsMargins(0, 0, 0, 0);
        entryLayout->setSpacing(3);

        auto *title = new VLabel(QStringLiteral("\u00b7 %1").arg(entry.title));
        QFont font = title->font();
        font.setWeight(QFont::ExtraBold);
        title->setFont(font);

        auto *text = new VLabel(entry.text);
        text->setWordWrap(true);

        entryLayout->addWidget(title);
        entryLayout->addWidget(text);
        m_layout->addWidget(entryWidget);
    }

    m_layout->addStretch(0);
    setLayout(m_layout);
    lower();
}

void HelpDialog::makeContentList(const QList<HelpEntry> &from, QList<HelpEntry> &to)
{
    to.clear();
    for (const HelpEntry &entry : from)
        to.append(entry);
}

void HelpDialog::clearLayout(QLayout *layout)
{
    if (!layout)
        return;
    // Taking item 0 until none is left empties the layout from front to back. Widgets go through
    // deleteLater, so events already queued for them still find them.
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        else if (QLayout *inner = item->layout())
            clearLayout(inner);
        else if (QSpacerItem *spacer = item->spacerItem())
            layout->removeItem(spacer);
        delete item;
    }
}
