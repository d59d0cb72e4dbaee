#pragma once

#include "edoc/forms/EArsivPortalTarayici.h"

#include <memory>

class QLineEdit;
class QPushButton;
struct TEArsivPortalDto;
struct TEArsivPortalSatirDto;

// "Gelir İdaresi Başkanlığı": logs in to the e-archive portal, opens its
// invoice page and fills it from the record its opener built, the element
// ids from the element file; the user issues the invoice on the portal.
class TFEArsivPortal : public TEArsivPortalTarayici {
    Q_OBJECT
    // The record; the window owns it from the moment the pair is written.
    Q_PROPERTY(quintptr EArsivPortalDtoPointer READ KayitAdresi WRITE KaydiAl)
public:
    explicit TFEArsivPortal(QWidget *aOwner = nullptr);
    ~TFEArsivPortal() override;

    QLineEdit *IEAddress() const { return FIEAddress; }
    QPushButton *btnFaturaBilgileri() const { return FbtnFaturaBilgileri; }
    const TEArsivPortalDto *Kayit() const { return FKayit.get(); }
    // The fill sequence started on the first main page.
    bool TaskStarted() const { return FTaskStarted; }

    // Fills the invoice page from the record (nothing without one).
    void FaturaDoldur();
    // A key of the element file, section GENEL, read afresh; empty when missing.
    static QString ReadIni(const QString &aKey);
    // The key's element number; raises Exception with a Turkish text when
    // it is not a whole number.
    static int ElemanNo(const QString &aKey);

protected:
    void showEvent(QShowEvent *aEvent) override;
    void SayfaTamamlandi(const QUrl &aAdres) override;
    void ZincirHatasi(const QString &aMesaj) override;

private:
    quintptr KayitAdresi() const { return quintptr(FKayit.get()); }
    void KaydiAl(quintptr aKayit);
    // The steps filling the page, added to aZincir.
    void DoldurmaAdimlari(TPageChain &aZincir);
    void SatirEkle(TPageChain &aZincir, const TEArsivPortalSatirDto &aSatir, int aSatirNo);

    std::unique_ptr<TEArsivPortalDto> FKayit;
    QLineEdit *FIEAddress;
    QPushButton *FbtnFaturaBilgileri;
    bool FTaskStarted = false;
    bool FShown = false;
};
