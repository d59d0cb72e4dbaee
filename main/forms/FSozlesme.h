#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// The end-user agreement on the first start of an installed program: "Devam"
// only once "kabul ederek" is chosen; "Son" (or closing) ends the program.
class TFSozlesme : public QDialog {
    Q_OBJECT
public:
    explicit TFSozlesme(QWidget *aParent = nullptr);

    static const QString SozlesmeMetni;

    QRadioButton *Agree = nullptr;
    QRadioButton *Disagree = nullptr;
    QPushButton *btnNext = nullptr;
    QPushButton *btnClose = nullptr;
    QPlainTextEdit *memo = nullptr;

private:
    void AgreementClick();
};
