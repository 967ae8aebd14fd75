/*
 * Builds a modal message dialog from labels, a close button and a row of themed buttons, and
 * reports which button ended it. addButton gives each DialogButton an index bound into its click
 * handler. onButtonClicked stores that index in m_clickedIndex and accepts, and exec returns
 * m_clickedIndex, which stays -1 when the dialog closes any other way. Before showing anything,
 * exec asks presetAnswer whether the answers environment variable is set. In that test mode
 * logAnswer writes one qInfo line per dialog, either with a preset answer at once or with the
 * clicked index once the dialog ends.
 */
#include "vdialog.h"

#include "vguiapplicationhelper.h"
#include "viconbutton.h"

#include <QDebug>
#include <QGridLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace Vekta {
namespace Widget {

namespace {

constexpr char AnswersVariable[] = "YRA_TEST_DIALOG_ANSWERS";

// A dialog button: a default button is filled with the highlight colour,
// a warning button has warning-coloured text; both follow the theme.
class DialogButton : public QPushButton
{
public:
    DialogButton(const QString &text, bool isDefault, bool warning, QWidget *parent)
        : QPushButton(text, parent)
        , m_default(isDefault)
        , m_warning(warning)
    {
        // QDialog makes any focused button its default for a while; the look
        // keeps to the button the program chose.
        setDefault(isDefault);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setMinimumHeight(36);
    }

protected:
    // Warning colouring is checked first, so a button that is both default and warning gets only
    // the warning text colour. A disabled button keeps the style's own palette.
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        if (isEnabled() && m_warning) {
            // The theme is read at each paint, so the text colour follows a theme switch without
            // the button being recreated.
            const bool dark = Gui::VGuiApplicationHelper::instance()->themeType()
                == Gui::VGuiApplicationHelper::DarkType;
            option.palette.setColor(QPalette::ButtonText,
                                    dark ? QColor(0xff, 0x6b, 0x6b) : QColor(0xd1, 0x24, 0x2f));
        } else if (isEnabled() && m_default) {
            // The default button takes the palette's Highlight and HighlightedText brushes as its
            // fill and text.
            option.palette.setBrush(QPalette::Button, option.palette.brush(QPalette::Highlight));
            option.palette.setBrush(QPalette::ButtonText,
                                    option.palette.brush(QPalette::HighlightedText));
        }
        painter.drawControl(QStyle::CE_PushButton, option);
    }

private:
    bool m_default;
    bool m_warning;
};

} // namespace

VDialog::VDialog(QWidget *parent)
    : VAbstractDialog(parent)
    , m_iconLabel(new QLabel(this))
    , m_titleLabel(new QLabel(this))
    , m_messageLabel(new QLabel(this))
    , m_closeButton(new VIconButton(QStyle::SP_TitleBarCloseButton, this))
    , m_buttonRow(new QHBoxLayout)
{
    setModal(true);
    setMinimumWidth(380);

    m_iconLabel->setFixedSize(40, 40);
    m_iconLabel->hide();
    QFont titleFont = m_titleLabel->font();
    titleFont.setWeight(QFont::DemiBold);
    // QFontInfo gives the resolved pixel size even when the font was set in points, so the title
    // is two pixels larger than the label's font: 14 px becomes 16 px.
    titleFont.setPixelSize(QFontInfo(titleFont).pixelSize() + 2);
    m_titleLabel->setFont(titleFont);
    m_titleLabel->setWordWrap(true);
    m_titleLabel->hide();
    m_messageLabel->setWordWrap(true);
    m_messageLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_messageLabel->setMinimumWidth(260);

    m_closeButton->setFlat(true);
    m_closeButton->setFixedSize(30, 30);
    m_closeButton->setFocusPolicy(Qt::NoFocus);
    m_closeButton->setAccessibleName(tr("Close"));
    // The close button rejects, which leaves m_clickedIndex at -1.
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *text = new QVBoxLayout;
    text->setSpacing(6);
    text->addWidget(m_titleLabel);
    text->addWidget(m_messageLabel);
    text->addStretch();

    auto *top = new QHBoxLayout;
    top->setContentsMargins(8, 8, 8, 0);
    top->addStretch();
    top->addWidget(m_closeButton);

    auto *body = new QGridLayout;
    body->setContentsMargins(24, 0, 24, 24);
    body->setHorizontalSpacing(16);
    body->setVerticalSpacing(22);
    body->addWidget(m_iconLabel, 0, 0, Qt::AlignTop);
    body->addLayout(text, 0, 1);
    // The button row spans both columns under the icon and text. It gets its parent through body,
    // which main attaches to the dialog.
    body->addLayout(m_buttonRow, 1, 0, 1, 2);
    body->setColumnStretch(1, 1);

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    main->addLayout(top);
    main->addLayout(body, 1);
    m_buttonRow->setSpacing(10);
}

void VDialog::setTitle(const QString &title)
{
    m_titleLabel->setText(title);
    // An empty title hides the label so the message moves up.
    m_titleLabel->setVisible(!title.isEmpty());
    setWindowTitle(title);
}

QString VDialog::title() const
{
    return m_titleLabel->text();
}

void VDialog::setMessage(const QString &message)
{
    m_messageLabel->setText(message);
}

QString VDialog::message() const
{
    return m_messageLabel->text();
}

void VDialog::setIcon(const QIcon &icon)
{
    m_icon = icon;
    // The pixmap is made at the label's fixed 40 x 40 size, while m_icon keeps the icon itself so
    // icon() returns it unscaled. A null icon hides the label.
    m_iconLabel->setPixmap(icon.pixmap(m_iconLabel->size()));
    m_iconLabel->setVisible(!icon.isNull());
}

QIcon VDialog::icon() const
{
    return m_icon;
}

int VDialog::addButton(const QString &text, bool isDefault, ButtonType type)
{
    auto *button = new DialogButton(text, isDefault, type == WarningButton, this);
    // The index is the position the button takes in m_buttons. Buttons are never removed here, so
    // the index stays valid and matches getButton(index).
    const int index = int(m_buttons.size());
    m_buttons.append(button);
    m_buttonRow->addWidget(button, 1);
    // With several default buttons, the last one added keeps the focus.
    if (isDefault)
        button->setFocus();
    connect(button, &QPushButton::clicked, this, [this, index] { onButtonClicked(index); });
    return index;
}

QAbstractButton *VDialog::getButton(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons.at(index) : nullptr;
}

int VDialog::buttonCount() const
{
    return int(m_buttons.size());
}

void VDialog::onButtonClicked(int index)
{
    m_clickedIndex = index;
    accept();
}

std::optional<int> VDialog::presetAnswer(const QString &name, bool *testMode)
{
    *testMode = qEnvironmentVariableIsSet(AnswersVariable);
    // Without the variable the dialog runs as usual and nothing is logged.
    if (!*testMode)
        return std::nullopt;
    const QJsonObject answers =
        QJsonDocument::fromJson(qgetenv(AnswersVariable)).object();
    const QJsonValue answer = answers.value(name);
    // Only a number answers the dialog; a missing key or a string value lets it be shown. For
    // example, with {"save": 1} a dialog whose accessible name is save returns 1 at once.
    if (!answer.isDouble())
        return std::nullopt;
    return answer.toInt(-1);
}

void VDialog::logAnswer(int answer) const
{
    // nospace joins the parts as written; title and message are quoted, while the name and the
    // answer are not.
    QDebug line = qInfo().nospace();
    line.noquote() << "VDialog::exec " << accessibleName() << ' ';
    line.quote() << title() << ' ' << message();
    line.noquote() << " -> " << answer;
}

int VDialog::exec()
{
    // The index is reset first so a dialog reused after an earlier click starts again at -1.
    m_clickedIndex = -1;
    bool testMode = false;
    if (const std::optional<int> preset = presetAnswer(accessibleName(), &testMode)) {
        logAnswer(*preset);
        return *preset;
    }
    // QDialog's own result is no use here: a rejected dialog gives 0, the
    // index of the first button.
    VAbstractDialog::exec();
    if (testMode)
        logAnswer(m_clickedIndex);
    return m_clickedIndex;
}

} // namespace Widget
} // namespace Vekta
