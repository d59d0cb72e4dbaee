#pragma once

#include "prescription/CetasIstemcisi.h"
#include "ui/FRepoInput.h"

class QWebEngineView;
class TPageDriver;

// "CETAS Majistral Reçete Giriş": the association's magistral prescription
// page with the patient's data filled in once it has loaded, and the
// magistral code the user copied there handed back ("Kod", result 1; 8 and
// an empty code when closed). The page's address is the program setting
// "CetasMajistralAdres" (https, path "/majistral"); the data go only into a
// page of that host.
class TFCetasMajReceteGiris : public TFRepoInput {
    Q_OBJECT
    Q_PROPERTY(quintptr CetasMajistralDtoPointer MEMBER FDtoPointer)
public:
    explicit TFCetasMajReceteGiris(QWidget *aOwner = nullptr);
    ~TFCetasMajReceteGiris() override;

    QWebEngineView *WebBrowser() const { return FView; }
    TPageDriver *Surucu() const { return FSurucu; }
    // Set when the page was filled.
    bool Dolduruldu() const { return FDolduruldu; }
    void KodYapistir();

    // Empty when usable; else the Turkish reason.
    static QString AdresHatasi(const QUrl &aAdres);
    // The script that fills the page's four inputs (values as string content).
    static QString DoldurmaBetigi(const TCetasMajistralDto &aDto);

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    quintptr FDtoPointer = 0;
    QWebEngineView *FView = nullptr;
    TPageDriver *FSurucu = nullptr;
    bool FGosterildi = false;
    bool FDolduruldu = false;
};
