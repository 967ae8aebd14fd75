#pragma once

#include <QWidget>

class QPushButton;

namespace Vekta {
namespace Widget {
class VLabel;
class VSpinner;
class VSuggestButton;
} // namespace Widget
} // namespace Vekta

/**
 * "Other Ways": restore the system from a directory that holds V20 system
 * backup image files ("*.zem"). The user chooses the directory, sees the
 * total size of its image files, and starts; the page emits the directory
 * and the module drives the tip line and the spinner while the restore is
 * prepared.
 *
 * The chosen directory lives in the path label only: its text, or its tool
 * tip when the text is elided.
 */
class zemFileRestoreWidget : public QWidget
{
    Q_OBJECT

public:
    explicit zemFileRestoreWidget(QWidget *parent = nullptr);

    /// Busy: spinner on, the three buttons off, @p tips as plain text.
    /// Not busy: spinner off, buttons on, @p tips (or the standing
    /// attention text when empty) in red.
    void setTips(bool busy, const QString &tips);
    /// Only the tip line's text.
    void setTipsText(const QString &tips);

Q_SIGNALS:
    void cancelBtnSignal();
    void startZemRestoreSignal(const QString &zemFilePath);

public Q_SLOTS:
    void startZemRestoreBtnClicked();
    void onSelectPathBtnClicked();
    void onThemeChange();

private:
    void initUI();
    void initConnect();
    void setBackupDirectory(const QString &path);

    QWidget *m_fileWidget = nullptr;
    Vekta::Widget::VLabel *m_titleLabel = nullptr;
    Vekta::Widget::VLabel *m_subTitleLabel = nullptr;
    Vekta::Widget::VLabel *m_pathLabel = nullptr;
    Vekta::Widget::VLabel *m_sizeLabel = nullptr;
    Vekta::Widget::VLabel *m_errorLabel = nullptr;
    QPushButton *m_selectPathBtn = nullptr;
    QPushButton *m_cancelBtn = nullptr;
    Vekta::Widget::VSuggestButton *m_startBtn = nullptr;
    Vekta::Widget::VSpinner *m_spinner = nullptr;
};
