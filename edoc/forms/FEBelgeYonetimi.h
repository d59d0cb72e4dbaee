#pragma once

#include "common/Hook.h"
#include "ui/FRepoForm.h"

#include <QDateTime>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QTabWidget;
class TDataConnection;
class TNorvik_cxDateEdit;
namespace kalmora::ui {
class TGridModel;
class TNorvik_cxGrid;
class TNorvik_cxPopupMenu;
}

// "e-Belge Yönetimi": the issued invoices still to go out as e-invoices or
// e-archive invoices and those sent, the received e-invoices; the batch send
// and the receive run on a worker thread with a connection of their own,
// previews through the viewer, state queries of sent and received documents.
class TFEBelgeYonetimi : public TFRepoForm {
    Q_OBJECT
public:
    // The receive of the login job on the worker's connection: the number of
    // invoices stored; failures one a line in aHatalar. Installed by the wiring.
    using TGelenAlici = std::function<int(TDataConnection &aBaglanti, const QDate &aBaslangic, QStringList &aHatalar,
                                          const std::atomic<bool> &aDur)>;
    static inline THook<TGelenAlici> GelenFaturaAlici;

    explicit TFEBelgeYonetimi(QWidget *aOwner = nullptr);
    ~TFEBelgeYonetimi() override;

    enum TListe { lEFaturaGonderilecek, lEFaturaGonderilen, lEFaturaGelen, lEArsivGonderilecek, lEArsivGonderilen, lSayi };
    kalmora::ui::TGridModel *Liste(TListe aListe) const { return FModeller[aListe]; }
    kalmora::ui::TNorvik_cxGrid *Grid(TListe aListe) const { return FGridler[aListe]; }
    QTabWidget *PageControl() const { return FPageControl; }
    TListe GorunenListe() const;
    void ListeyiYukle(TListe aListe);
    QAction *btnGonder() const { return FGonder; }
    QAction *btnOnizleme() const { return FOnizleme; }
    QAction *btnGuncelle() const { return FGuncelle; }
    QAction *btnXsltKaydet() const { return FXsltKaydet; }
    QLabel *Bildirim() const { return FBildirim; }
    TNorvik_cxDateEdit *BaslangicTarihi(TListe aListe) const;

    void btnGonderClick();
    void btnOnizlemeClick();
    void btnGelenDurumSorgulaClick();
    void btnGonderilenDurumSorgulaClick();
    void btnFaturaSorgulaClick();
    void btnSelectAllClick();
    void btnUnSelectAllClick();
    // The row menu of the five lists: the focused row's document, and the
    // purchase invoices a return invoice returns.
    kalmora::ui::TNorvik_cxPopupMenu *popOzel() const { return FPopup; }
    QAction *btnHareketinYeri() const { return FHareketinYeri; }
    QAction *btnFaturaOwner() const { return FFaturaOwner; }
    void btnHareketinYeriClick();
    void btnFaturaOwnerClick();
    // The e-mail check of opening; false when the user gave up (the window closes).
    bool EPostaKontrolu();
    // Without a known e-invoice registration date, asks eFinans through the
    // installation's own query account for the pharmacy's tax number and
    // keeps the date it gives.
    void KayitTarihiKontrolu();

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void GonderButonu();
    void GelenFaturalarKaydet();
    void DurumSorgula(TListe aListe);
    QList<int> SeciliSatirlar(TListe aListe) const;

    QTabWidget *FPageControl = nullptr;
    QTabWidget *FEFatura = nullptr;
    QTabWidget *FEArsiv = nullptr;
    kalmora::ui::TGridModel *FModeller[lSayi] = {};
    kalmora::ui::TNorvik_cxGrid *FGridler[lSayi] = {};
    TNorvik_cxDateEdit *FBas[lSayi] = {};
    TNorvik_cxDateEdit *FBit[lSayi] = {};
    QAction *FGuncelle = nullptr, *FXsltKaydet = nullptr, *FHepsiniSec = nullptr, *FKaldir = nullptr,
            *FOnizleme = nullptr, *FGonder = nullptr;
    QLabel *FBildirim = nullptr;
    kalmora::ui::TNorvik_cxPopupMenu *FPopup = nullptr;
    QAction *FHareketinYeri = nullptr, *FFaturaOwner = nullptr;
    // The focused row of the visible list, -1 without one.
    int OdakSatir() const;
    bool FGosterildi = false;
};
