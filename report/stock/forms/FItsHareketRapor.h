#pragma once

#include "common/Hook.h"
#include "data/RaporDto.h"
#include "report/stock/forms/StokRaporEkrani.h"

#include <QSslCertificate>

#include <functional>
#include <optional>

#include <memory>

class QComboBox;
class TNorvik_cxDateEdit;

// "ITS Hareketleri Raporu": the serialised packs sold in a period or still
// held, with their data-matrix texts; prints the tracking system's
// notification history of the chosen packs.
class TFItsHareketRapor : public TFStokRaporEkrani {
    Q_OBJECT
public:
    explicit TFItsHareketRapor(QWidget *aOwner = nullptr);
    ~TFItsHareketRapor() override;
    void btnShowReportClick() override;
    // The history of the portal run (nothing before one) printed through
    // the section's chosen design as "Karekod Bilgisi".
    void PortalListesiniYazdir();
    void SetPortalListesi(const QList<TItsHareketRaporPortalDto> &aListe) { FPortal = aListe; }
    // "Karekod Kopyala": the focused row's trimmed text to the clipboard.
    void KarekodKopyala();
    // "Durum Sorgula": every listed pack's state in drug tracking as Durum.
    void btnDurumSorgulaClick();
    // "ITS'den Döküm Al Yazdır": the portal's notification history of the
    // selected packs, printed.
    void btnItsDokumClick();

    // The cookie text of the portal window's browser for the portal's root
    // address (the login made there); the window library of the portal
    // installs it. Unset: no cookie, so the portal asks for a login.
    using TPortalCerezleri = std::function<QString(const QString &aKokAdres)>;
    static inline THook<TPortalCerezleri> PortalCerezleri;
    // Certificates trusted beside the system's for the portal (tests).
    QList<QSslCertificate> PortalSertifikalari;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    std::optional<QList<TItsHareketRaporPortalDto>> FPortal;
    QString FCookie;
    bool FIlkGosterim = true;
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
