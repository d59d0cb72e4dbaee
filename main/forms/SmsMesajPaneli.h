#pragma once

#include "main/SmsGonderimi.h"

#include <QGroupBox>

#include <functional>
#include <memory>

class QAction;
class QToolBar;

// The "Mesaj" group of the SMS list screens: the template choice with its
// button, the sender, the numbers to send to, the credit left and the text
// (kept to MesajUzunlugu characters), with the gateway account the screen
// sends through and its two bar buttons ("Sms Gönder", "Sms Gönderim
// Raporu"). The screen gives the rows; the panel checks the input, sends
// and reads the credit again.
class TSmsMesajPaneli : public QGroupBox {
    Q_OBJECT
public:
    // What a command raises is shown the way the screen shows it.
    using TCalistirici = std::function<void(const std::function<void()> &)>;

    static constexpr int MesajUzunlugu = 160;

    // Built at the top of aSayfa (a page of aEkran), so it stays above the
    // list when the filter page is hidden.
    TSmsMesajPaneli(QWidget *aEkran, QWidget *aSayfa, TCalistirici aCalistir);
    ~TSmsMesajPaneli() override;

    // "Sms Gönder" (running aGonder) and "Sms Gönderim Raporu" (off until
    // the report is registered) at the end of aBar.
    void EylemleriEkle(QToolBar *aBar, const std::function<void()> &aGonder);
    QAction *GonderimRaporuEylemi() const;

    // On the screen's first showing: the number choice with the first
    // number checked.
    void Hazirla();
    // Asks for the gateway account and reads its credit.
    void HesapSor();
    int Kontor() const { return FKontor; }

    // False, with the focus on what is missing (aListe for the credit and
    // the list), when the text, the credit, the numbers or the rows fail.
    bool GirdiUygun(bool aListeVar, QWidget *aListe);
    // A send through the account and the pharmacy's gateway.
    TSmsGonderimi Gonderim() const;
    // aListe sent with the text and the numbers chosen; the sender shown and
    // the credit read again after a send.
    bool Gonder(TSmsGonderimi &aGonderim, const QList<TGenelMesajGonderimDto> &aListe);

    // The delivery report ("Sms Gönderim Raporu"), modal.
    static void GonderimRaporunuAc();
    // The report's class name, for the button bound to its registration.
    static const char *GonderimRaporu() { return "TFSmsGonderimRaporu"; }

private:
    // A template picked from "Sms Seçimi" fills the choice and the text.
    void SablonSec();
    void KontorOku();

    struct Ui;
    std::unique_ptr<Ui> ui;
    QWidget *FEkran;
    TCalistirici FCalistir;
    TSmsHesabi FHesap;
    int FKontor = 0;
};
