#pragma once

class QComboBox;
class QLineEdit;
class QToolButton;
class QWidget;
class TNorvik_cxEntityCheckComboBox;
class TNorvik_cxMemo;
class TSmsService;

// The "Mesaj" group of the SMS list windows: the template choice with its
// button, the sender, the numbers to send to, the credit left and the text.
// The window connects the button and the text's limit itself.
struct TSmsMesajPaneli {
    QComboBox *sbeSmsIzah = nullptr;
    QToolButton *btnSmsIzah = nullptr;
    QLineEdit *ecbSmsGonderen = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxSmsGonCep = nullptr;
    QLineEdit *ceKontorMiktari = nullptr;
    TNorvik_cxMemo *mmSmsIcerik = nullptr;

    // Built at the top of aSayfa, so it stays above the list when the
    // filter page is hidden.
    static TSmsMesajPaneli Kur(QWidget *aSayfa);

    // A template picked from "Sms Seçimi" fills the choice and the text.
    static void SablonSec(QWidget *aSahip, TSmsService &aService, QComboBox *aIzah, TNorvik_cxMemo *aIcerik);
    // The delivery report ("Sms Gönderim Raporu"), modal.
    static void GonderimRaporunuAc();
    // The report's class name, for the button bound to its registration.
    static const char *GonderimRaporu() { return "TFSmsGonderimRaporu"; }
};
