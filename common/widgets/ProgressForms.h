#pragma once

#include "common/Hook.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QPlainTextEdit;

// Small always-on-top windows that long operations of the main thread keep
// alive by processing pending events at each step.

// Progress of a counted operation, with an optional stop button that the
// running operation polls through AbortProcess.
class TFProgress : public QDialog {
    Q_OBJECT
public:
    explicit TFProgress(QWidget *parent = nullptr);

    void IncProgress(const QString &Aciklama);
    void UpdateProgress(int APosition, const QString &Aciklama);

    QPushButton *btnAbort = nullptr;
    QLabel *lblInfo = nullptr;
    QLabel *lblAciklama = nullptr;
    QLabel *lblStok = nullptr;
    QProgressBar *ProgressBar = nullptr;
    bool AbortProcess = false;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showCounter();
};

// Creates a progress window without owner; the caller frees it. Shown at once
// when aMax > 0, otherwise the caller shows it when it needs.
std::unique_ptr<TFProgress> CreateProgress(int aMax, const QString &aInfo, const QString &aCaption,
                                           bool aAbortVisible = true, bool aMarquee = false);

// The one waiting window at a time: Execute → SetMessage … → Finished or FClose.
class TFWaiting : public QDialog {
    Q_OBJECT
public:
    static void Execute(QWidget *aOwner, int aMax, bool isVisible);
    static void SetMessage(const QString &aMessage, double aPosition);
    static void Finished();
    static void FClose();
    // The current window; nullptr when there is none.
    static TFWaiting *Current();

    // "Vazgeç" is offered only in service mode; the application layer says
    // whether the program runs in it.
    static inline THook<std::function<bool()>> ServiceModeQuery;

    QLabel *lblMessage = nullptr;
    QProgressBar *pbWaiting = nullptr;
    QLabel *LblPosition = nullptr;
    QLabel *lblEqual = nullptr;
    QLabel *LblMax = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    explicit TFWaiting(QWidget *aOwner);
    static QPointer<TFWaiting> s_current;
};

// "Lütfen Bekleyiniz..." notice with a text.
class TFWaitUnit : public QDialog {
    Q_OBJECT
public:
    explicit TFWaitUnit(QWidget *parent = nullptr);

    QLabel *cxLabel1 = nullptr;
    QLabel *lblAciklama = nullptr;
    QPushButton *btnAbort = nullptr;
    bool AbortProcess = false;
};

// Creates, shows and returns the notice; the caller closes and frees it.
std::unique_ptr<TFWaitUnit> ShowWaitForm(const QString &aText);

// A longer text that can be kept as a text file.
class TFNotView : public QDialog {
    Q_OBJECT
public:
    explicit TFNotView(QWidget *parent = nullptr);

    // The name the text is written under: ".txt" appended unless the name
    // already holds it (exact lower case, anywhere).
    static QString TextFileName(const QString &chosen);
    // Writes the text; false when the file cannot be written.
    bool SaveToFile(const QString &fileName) const;

    QPlainTextEdit *Notlar = nullptr;
    QPushButton *cxButton1 = nullptr;
    QPushButton *cxButton2 = nullptr;

private:
    void saveAsFile();
};
