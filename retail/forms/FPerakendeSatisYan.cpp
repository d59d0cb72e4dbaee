// The retail sale window's product panel and side features: the panel of
// the focused line, the register's outcome, the printouts, drug and device
// tracking, the small windows of the terminal and the currency, the serial
// bar, the personal invoice, the private prescription, the dosage label, the
// repricing and the serial prints.

#include "retail/forms/FPerakendeSatis.h"
#include "retail/forms/PerakendeSatisOrtak.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsNumbers.h"
#include "common/ToolsSettings.h"
#include "data/AppManager.h"
#include "data/Cari.h"
#include "data/CKBHareket.h"
#include "data/EczaneParametreleri.h"
#include "data/Fatura.h"
#include "data/Hasta.h"
#include "data/Kullanici.h"
#include "data/ProgramParametreleri.h"
#include "data/Stok.h"
#include "data/StokFiyat.h"
#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/StokHareket.h"
#include "data/YetkiManager.h"
#include "invoice/CariBaseService.h"
#include "retail/OkcTools.h"
#include "retail/forms/FOkcDepartmanListesi.h"
#include "retail/forms/OkcBilgiFisi.h"
#include "db/SeriBilgileriRaporu.h"
#include "stock/ITSIslemleriDto.h"
#include "stock/SeriMiadService.h"
#include "stock/StokFisKoprusu.h"
#include "stock/StokTanimla.h"
#include "stock/UTSIslemleriDto.h"
#include "ui/DevExpressHelpers.h"
#include "ui/FRepoInput.h"
#include "ui/FRepoSecim.h"
#include "common/ToolsGS1.h"
#include "ui/FormResult.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/KarekodOkuyucu.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/WindowRegistry.h"
#include "ui/providers/SearchButtonProviders.h"

#include "data/Doktor.h"
#include "data/Doviz.h"
#include "data/DovizService.h"
#include "stock/forms/TahsilatGruplari.h"
#include "data/Kurum.h"
#include "data/GrupBase.h"
#include "db/DM.h"
#include "invoice/FaturaIslemleri.h"
#include "prescription/KurumService.h"
#include "stock/StokService.h"
#include "stock/IlacBilgisi.h"
#include "data/RaporDto.h"
#include "common/ToolsText.h"
#include "stock/StokFiyatService.h"
#include "stock/forms/PencereAraclari.h"
#include "common/widgets/ToolsWindows.h"
#include "common/BStringList.h"
#include "ui/FRepoHareket.h"
#include "ui/RecordActionLinks.h"
#include "ui/ToolsControls.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QPlainTextEdit>
#include <QGridLayout>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QScrollArea>
#include <QUrl>
#include <algorithm>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>


using kalmora::ui::TGridModel;
using namespace PerakendeSatisOrtak;

// Applies the rules of the focused line's product to the price column and the serial buttons. The
// row is checked against the dataset first, because the grid can have no current row and the
// dataset can be closed. Without a valid row, or when the product is not found, stok stays null,
// which leaves the price open and counts as not device-tracked.
void TFPerakendeSatis::SatirKurallari()
{
    const int r = MasterGrid()->currentIndex().row();
    const int stokId = r >= 0 && FSatirlar->Active() && r < FSatirlar->rowCount() ? FSatirlar->Value(r, fStokId).toInt() : 0;
    const TStok *stok = stokId > 0 ? faturaService->FindStokById(stokId) : nullptr;
    // A drug's price is the card's; a device-tracked product's packs come by lot.
    const bool fiyatAcik = !stok || stok->StokTipi() == stIlacDisi;
    // ReadOnly should be the opposite of fiyatAcik, so equality means the column is in the wrong
    // state. On a drug fiyatAcik is false; a column still open has ReadOnly false, the two match,
    // and the column gets locked. On the next drug they differ and the grid is left alone, so
    // ApplyColumnProperties does not run on each row change.
    if (FSatirlar->Active() && FSatirlar->Column(fBrutFiyat).ReadOnly == fiyatAcik) {
        FSatirlar->Column(fBrutFiyat).ReadOnly = !fiyatAcik;
        FSatirlar->Column(fBrutFiyat).Focusable = fiyatAcik;
        MasterGrid()->ApplyColumnProperties();
    }
    // A device-tracked product swaps the two serial buttons for the lot button. Without a product
    // uts is false, so the serial buttons stay enabled and the lot button goes grey.
    const bool uts = stok && stok->Uts();
    for (const char *ad : {"btnSeriMiad", "btnSeriGecici"})
        if (QAction *a = Button(QString::fromLatin1(ad)))
            a->setEnabled(!uts);
    // The lot button also needs the TFTopluUtsCikis window to be registered. SeriYeni relies on
    // this enabled state before it triggers the button.
    if (QAction *lot = Button(QStringLiteral("btnUtsLotGiris")))
        lot->setEnabled(uts && TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFTopluUtsCikis")));
}

// Asks the drug information service for the address of the focused product's page and opens it in
// the TFVademecumIlacBilgi window. aSekme is passed on unchanged as ClickedButtonText. Without a
// focused product, or when the service answers with an error, the user gets a message and no
// window opens.
void TFPerakendeSatis::IlacBilgisiGoster(const QString &aSekme)
{
    const int r = MasterGrid()->currentIndex().row();
    const int stokId = r >= 0 && FSatirlar->Active() && r < FSatirlar->rowCount() ? FSatirlar->Value(r, fStokId).toInt() : 0;
    if (stokId < 1) {
        Tools::MessageDialog(QStringLiteral("Vademecum "),
                             QStringLiteral("Seçili Ürün Bulunamadı.\r\nGörüntülemek İstediğiniz Ürünü Seçiniz."));
        return;
    }
    try {
        const IlacBilgisi::TCevap cevap = IlacBilgisi::GetIlacBilgisiUrl(stokId);
        if (!cevap.Basarili) {
            Tools::MessageDialog(QStringLiteral("Vademecum"), QStringLiteral("Error : ") + cevap.Hata);
            return;
        }
        PencereAc(QStringLiteral("TFVademecumIlacBilgi"),
                  {{QStringLiteral("Url"), cevap.Url}, {QStringLiteral("ClickedButtonText"), aSekme}});
    } catch (const EAbort &) {
        // EAbort has to be caught ahead of Exception and passed on, otherwise the general handler
        // below would show a deliberate abort as an error message.
        throw;
    } catch (const Exception &e) {
        Tools::MessageDialog(QStringLiteral("Vademecum "), e.Message());
    }
}

// Finds a panel label by its object name and sets its text. A name with no label is ignored
// without a sign, so renaming a label in the form leaves it unfilled until the string used here is
// changed too.
void TFPerakendeSatis::PanelYaz(const QString &aAd, const QString &aMetin)
{
    if (auto *l = findChild<QLabel *>(aAd))
        l->setText(aMetin);
}

// Fills the product panel for the focused line in two stages. The two stock balances are written
// on each call, since they can move while the same product stays focused; everything after them is
// looked up only when the product differs from the last one shown.
void TFPerakendeSatis::StokBilgileriniGoster()
{
    const int r = MasterGrid()->currentIndex().row();
    const int stokId = r >= 0 && FSatirlar->Active() && r < FSatirlar->rowCount() ? FSatirlar->Value(r, fStokId).toInt() : 0;
    TStok *stok = stokId > 0 ? faturaService->FindStokById(stokId) : nullptr;
    if (!stok) {
        ui->PnlUrunAdi->clear();
        // Clears the value labels found under the panel. A label with a buddy is a caption and one
        // without an object name is fixed text, so both keep their words; the photo label is left
        // out because it gets the placeholder picture below.
        for (QLabel *l : ui->PnlUrunAdi->parentWidget()->findChildren<QLabel *>())
            if (l != ui->imgFotograf && l->buddy() == nullptr && !l->objectName().isEmpty())
                l->clear();
        ui->ileriFiyatPanel->hide();
        tmrileriFiyat->stop();
        Tools::SetNullImage(ui->imgFotograf, ikStok);
        // Forgetting the last product matters: if the user leaves product 15 for an empty row and
        // comes back, an id of 15 still stored here would stop the method after the two balances
        // and leave the other labels blank.
        FSonGosterilenStok = 0;
        return;
    }
    TStokService &stoklar = faturaService->StokService();
    PanelYaz(QStringLiteral("StokMevcudu"), QLocale().toString(faturaService->GetStokBakiye(stok), 'f', 0));
    PanelYaz(QStringLiteral("BorcIlacMevcudu"), QLocale().toString(stoklar.GetBorcIlacBakiye(stok), 'f', 0));
    // Same product as last time, so the costly part (prices, equivalents, substances, photo) is
    // skipped. A price changed on the card meanwhile shows up only after another product or an
    // empty row has been focused.
    if (FSonGosterilenStok == stokId)
        return;
    FSonGosterilenStok = stokId;
    // One instant serves the current sale price, the current purchase price and the upcoming price
    // further down, so the three lookups agree on what counts as now.
    const QDateTime simdi = QDateTime::currentDateTime();
    const TStokFiyat *satis = stoklar.FiyatGetir(stok, sfytSatis, simdi);
    const TStokFiyat *alis = stoklar.FiyatGetir(stok, sfytAlis, simdi);
    ui->PnlUrunAdi->setText(stok->UrunAdi());
    // Either price may be missing. A missing sale price is written as 0 here and in the labels
    // derived from it, and its change date is left empty.
    PanelYaz(QStringLiteral("Fiyat"), Tools::CurrToStrF(satis ? satis->Fiyat() : 0));
    PanelYaz(QStringLiteral("FiyatDegisimTarihi"),
             satis ? satis->IslemTarihi().date().toString(QStringLiteral("dd.MM.yyyy")) : QString());
    PanelYaz(QStringLiteral("SonAlisFiyati"), Tools::CurrToStrF(alis ? alis->Fiyat() : 0));
    // The depot price is not stored; it is worked out by taking the product's KarOrani percentage
    // off the sale price.
    PanelYaz(QStringLiteral("DepoFiyati"), Tools::CurrToStrF(satis ? Tools::DecreasePercent(satis->Fiyat(), stok->KarOrani()) : 0));
    // The institution price is shown only for a product with IEGM set; others get the word for
    // "not paid" in place of an amount.
    PanelYaz(QStringLiteral("KurumFiyati"),
             stok->IEGM() ? Tools::CurrToStrF(satis ? satis->KurumFiyat() : 0) : QStringLiteral("ÖDENMEZ"));
    PanelYaz(QStringLiteral("KamuIndirim"), QLocale().toString(stok->KamuIndirimi(), 'f', 0));
    PanelYaz(QStringLiteral("ReceteTipi"), EnumCaption(stok->ReceteTipi()));
    PanelYaz(QStringLiteral("HesapTipi"), EnumCaption(stok->ReceteHesapTipi()));
    PanelYaz(QStringLiteral("EsdegerGrup"), stok->MuadilKodu());
    PanelYaz(QStringLiteral("Firmasi"), stok->Firma() ? stok->Firma()->Kod() : QString());
    PanelYaz(QStringLiteral("Yeri"), stok->Rafi() ? stok->Rafi()->Aciklama() : QString());

    // The equivalents and the three that stand out among them.
    for (const char *ad : {"YakinMiadliStok", "EnKarliEsdeger", "EnFazlaStokluEsdeger"})
        PanelYaz(QString::fromLatin1(ad), {});
    // A product without an equivalence code has no equivalents to ask for.
    TStokService::TMuadilOzeti ozet;
    // These three labels were emptied just before, so names from the previous product cannot
    // remain when this one has no equivalents or when a lookup below finds nothing.
    const auto muadiller = stok->MuadilKodu().trimmed().isEmpty()
        ? TOwningList<TStokMuadilDto>()
        : stoklar.GetStokMuadilList(stok->Id(), nullptr, mevtHepsi, 0, ozet);
    // The ids of all equivalents are gathered once and given to three separate lookups: nearest
    // expiry, most profitable and largest stock. Each can come back null, and then its label stays
    // empty. The same product may win more than one of them.
    if (!muadiller.empty()) {
        QList<int> idler;
        for (const auto &m : muadiller)
            idler << m->StokId;
        if (const TSeriMiad *miad = stoklar.GetMuadilEnYakinMiad(idler); miad && miad->Stok())
            PanelYaz(QStringLiteral("YakinMiadliStok"), miad->Stok()->UrunAdi());
        if (const TStok *m = stoklar.GetMuadilEnKarliStok(idler))
            PanelYaz(QStringLiteral("EnKarliEsdeger"), m->UrunAdi());
        if (const TStok *m = stoklar.GetMuadilEnFazlaBakiyeliStok(idler))
            PanelYaz(QStringLiteral("EnFazlaStokluEsdeger"), m->UrunAdi());
    }
    // Substances and indications are joined with a comma after each name, the last one included,
    // so two names give "A,B,".
    QString etken, endikasyon;
    for (const auto &e : stoklar.GetStokEtkenList(stok))
        etken += e->Aciklama + QLatin1Char(',');
    for (const auto &e : stoklar.GetStokEndikasyonList(stok))
        endikasyon += e->Aciklama + QLatin1Char(',');
    PanelYaz(QStringLiteral("EtkenMadde"), etken);
    PanelYaz(QStringLiteral("Endikasyon"), endikasyon);
    // The patient's share (10 and 20 %) of what the institution pays after the pharmacy's discount.
    const double kurum = satis ? satis->KurumFiyat() : 0;
    // With an institution price of 100 and an EczIndOran of 3, q is 97 and the label shows 9.7 and
    // 19.4 joined by a dash. With no price, or a price of 0, the label is emptied.
    QString ec;
    if (kurum > 0) {
        const double q = kurum - kurum * EczIndOran / 100;
        ec = Tools::CurrToStrF(q * 0.1) + QStringLiteral(" - ") + Tools::CurrToStrF(q * 0.2);
    }
    PanelYaz(QStringLiteral("ECTutar"), ec);

    // A sale price that takes effect later gets its own panel, and the timer runs only while that
    // panel is shown. It must be stopped when there is no such price, because the previous product
    // may have started it.
    const TStokFiyat *ileri = stoklar.StokFiyatService().IleriFiyatGetir(stok, sfytSatis, simdi);
    ui->ileriFiyatPanel->setVisible(ileri);
    if (ileri) {
        PanelYaz(QStringLiteral("ileriFiyat"), Tools::CurrToStrF(ileri->Fiyat()));
        PanelYaz(QStringLiteral("ileriFiyatTarih"), ileri->IslemTarihi().date().toString(QStringLiteral("dd.MM.yyyy")));
        tmrileriFiyat->start();
    } else {
        tmrileriFiyat->stop();
    }
    Tools::SetUrunResmi(ui->imgFotograf, stok->Barkod1());
}

// --- side features ------------------------------------------------------------------

QStringList TFPerakendeSatis::SeciliSatirlar() const
{
    // Collects the transient ids of the marked lines, or of the focused line when none is marked.
    // Transient ids are used because they also identify lines that are not stored yet. Empty ids
    // are dropped, so the result can be an empty list, and callers have to check for that.
    QStringList idler;
    for (int r : FSatirlar->MarkedRows())
        idler << FSatirlar->Value(r, fTransientId).toString();
    if (idler.isEmpty())
        idler << FocusedLineTransientId();
    idler.removeAll(QString());
    return idler;
}

// Reacts to a new date in the editor. Nothing is checked for a sale that is not stored yet, for an
// invalid date or for a date equal to the sale's own; the last case also covers the editor simply
// being loaded with the sale's date.
void TFPerakendeSatis::TarihDegisti()
{
    const TFatura *fis = faturaService->Entity();
    if (!fis || fis->Id() <= 0 || !ui->dedTarih->Date().isValid() || ui->dedTarih->Date() == fis->Tarih().date())
        return;
    // A stored sale moves to another day only with the edit right for the day it is on.
    TFatura *kayitli = faturaService->GetById(fis->Id());
    const QDateTime tarih = kayitli ? kayitli->Tarih() : fis->Tarih();
    try {
        TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatDuzelt, kBolum, tarih);
    } catch (const Exception &e) {
        // A refused change puts the old date back before the message appears, so the editor does
        // not show a day the user may not use.
        ui->dedTarih->SetDate(tarih.date());
        Tools::MessageDialog(QStringLiteral("Hata"), e.Message());
    }
}

void TFPerakendeSatis::DovizListesiniDoldur() { ui->gbxDoviz->DovizListesiniDoldur(faturaService->ObjectManager()); }

void TFPerakendeSatis::DovizSecildi(int aIndex) { ui->gbxDoviz->DovizSecildi(aIndex); }

// Turns the amount typed in foreign currency into local money and applies it to the payment. With
// a rate of 30 and an amount of 50, OdenecegeIndir receives 1500. A rate of zero or less means no
// usable currency is chosen, and SkipAltToplamHesaplama holds the handler back while it is set.
void TFPerakendeSatis::DovizTutariDegisti()
{
    const double kur = ui->gbxDoviz->Kur();
    if (kur <= 0 || SkipAltToplamHesaplama)
        return;
    // The payment fields are read into FOdeme first so that amounts already typed take part in the
    // calculation; OdemeyiGoster then writes the result back to the screen. Swapping the order
    // would work on old figures.
    OdemeyiOku();
    faturaService->OdenecegeIndir(FOdeme, Deger(ui->cedDovizTutar) * kur);
    OdemeyiGoster();
}

void TFPerakendeSatis::KurDegeriSakla() { ui->gbxDoviz->KurDegeriSakla(); }

// Adds serials chosen from a list to the focused line. It checks the entity's state and the user's
// right first, then the quantity, and only then opens a window, so the user does not pick packs
// that would be refused afterwards.
void TFPerakendeSatis::SeriYeni()
{
    faturaService->DegisiklikDenetle();
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatYeni, kBolum, faturaService->Entity()->Tarih());
    const QString tid = FocusedLineTransientId();
    TStokHareket *satir = tid.isEmpty() ? nullptr : faturaService->FindStokHareketByTransientId(tid);
    if (!satir || !satir->Stok())
        return;
    const QList<TSeriMiadHareket *> mevcut = satir->SeriMiadHareketleri().Items();
    // The line can carry Miktar plus MalFazlasi packs, and the count passed is the one after
    // adding another. For 2 sold and 1 extra with two packs present, 3 is compared with 3; with
    // three present it would be 3 against 4.
    StokSeriMiktarKontrol(satir->Miktar() + satir->MalFazlasi(), double(mevcut.size() + 1));
    // With device tracking ready, the pack is entered through the lot window, and the method ends
    // here even if that button is missing or disabled. When tracking is not ready, a
    // device-tracked product goes through the ordinary serial choice below.
    if (satir->Stok()->Uts() && TDM::IsUtsReadyToUse()) {
        if (QAction *lot = Button(QStringLiteral("btnUtsLotGiris")); lot && lot->isEnabled())
            lot->trigger();
        return;
    }
    // A missing result, a cancelled window and an empty selection are treated alike: the sale
    // stays untouched.
    const std::shared_ptr<TSelectionResult<int>> secim = SatirSerisiSec(this, *satir);
    if (!secim || secim->Result() != FormResultCode::Ok || secim->SelectedItems().isEmpty())
        return;
    // Serials are added one by one inside the call, and the errors come back as a list. A failing
    // serial is reported here, and the save below still runs for those that were added.
    const QStringList hatalar = SecilenSerileriEkle(*faturaService, tid, secim->SelectedItems());
    for (const QString &hata : hatalar)
        Tools::MessageDialog(QStringLiteral("Hata"), hata);
    // When the save reports false, the rows are reloaded here so the grid still shows the serials
    // added in memory. The transient id brings the focus back to the same line.
    if (!SatisiKaydet(false, tid))
        HareketleriYukle(tid);
}

// Opens an empty serial row for typing by hand, with the same checks as SeriYeni but without a
// selection window. Nothing is stored here; the row is left in edit mode for the user to complete.
void TFPerakendeSatis::GeciciSeriGirisi()
{
    faturaService->DegisiklikDenetle();
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatYeni, kBolum, faturaService->Entity()->Tarih());
    const QString tid = FocusedLineTransientId();
    TStokHareket *satir = tid.isEmpty() ? nullptr : faturaService->FindStokHareketByTransientId(tid);
    if (!satir || !satir->Stok())
        return;
    StokSeriMiktarKontrol(satir->Miktar() + satir->MalFazlasi(), double(satir->SeriMiadHareketleri().Items().size() + 1));
    // A row already being edited is left as it is, since appending another would disturb what the
    // user is typing.
    TGridModel *seriler = SeriHareketleri();
    if (seriler->IsEditing())
        return;
    // A typed pack: the line's barcode, today as its expiry, the serial to type.
    if (seriler->Append() < 0)
        return;
    // The known values are set before the editor opens on the serial column, so the user has only
    // the serial to type. The expiry is today at midnight as a starting value.
    seriler->SetValue(seriler->FindColumn(QStringLiteral("Barkod")), satir->Stok()->Barkod1());
    seriler->SetValue(seriler->FindColumn(QStringLiteral("MiadTarihi")), QDateTime(QDate::currentDate(), QTime(0, 0)));
    SeriGrid()->setFocus();
    // The new row is addressed as the last one, which holds only as long as Append puts rows at
    // the end.
    SeriGrid()->setCurrentIndex(seriler->index(seriler->rowCount() - 1, seriler->FindColumn(QStringLiteral("SeriNo"))));
    SeriGrid()->OpenEditor();
}

// Opens the official invoice window as a new record (id 0), filled with the lines of this sale.
// Without that window registered, the method does nothing.
void TFPerakendeSatis::SahisFaturasi()
{
    if (!TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFResmiFatura")))
        return;
    TCariBase *cari = faturaService->Entity()->Cari();
    auto satirlar = PencereAraclari::ResmiFaturaSatirlari(faturaService->GetStokHareketleri());
    // The account is passed only if it is a real one: with no account, or with the general retail
    // account, SelectedCariID is -1. The window is told through OwnerStokFisTipi that the lines
    // come from a retail sale.
    TFRepoHareket::Execute(QStringLiteral("TFResmiFatura"), this, 0, false, false,
                           {{QStringLiteral("OwnerStokFisTipi"), int(sftPerakendeSatis)},
                            {QStringLiteral("SelectedCariID"), cari && !CariPerakendeMi() ? cari->Id() : -1},
                            PencereAraclari::ResmiFaturaSatirParametresi(std::move(satirlar))},
                           fskNone);
}

// Moves the chosen lines into a private prescription and then brings this window in line with what
// is left of the sale. The steps depend on each other: checks, choice of lines, confirmation,
// save, prescription window, reload.
void TFPerakendeSatis::OzelReceteyeGonder()
{
    TFatura *fis = faturaService->Entity();
    // A sale already printed by the cash register is refused before anything else, because its
    // lines must keep matching the printed receipt.
    if (fis->OkcState() == okcYazdirildi)
        throw Exception(QStringLiteral("OKC'den yazdırılmış fiş Özel reçeteye gönderilemez."));
    // The right tested is the one for adding prescription sales, not retail ones, and for the day
    // in the date editor; an invalid date counts as today.
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(
        yatYeni, QStringLiteral("satışlar.reçetelisatışlar"),
        QDateTime(ui->dedTarih->Date().isValid() ? ui->dedTarih->Date() : QDate::currentDate(), QTime(0, 0)));
    QStringList secili;
    for (int r : FSatirlar->MarkedRows())
        secili << FSatirlar->Value(r, fTransientId).toString();
    if (secili.isEmpty() && !FocusedLineTransientId().isEmpty())
        secili << FocusedLineTransientId();
    if (secili.isEmpty())
        return;
    if (!Tools::ConfirmationDialog(
            QStringLiteral("Onay"),
            QStringLiteral("Seçili ürünler ve özel reçeteye aktarılacaktır.\r\nDevam etmek istiyor musunuz?"), mbYes))
        return;
    // The lines must be stored to be handed over.
    SatisiKaydet(false);
    // The lines are looked up again after the save, since only then do new lines have a database
    // id. The transient ids collected earlier make that possible. A line that still has no id is
    // left out.
    QList<int> satirIdleri;
    for (const QString &tid : secili)
        if (const TStokHareket *h = faturaService->FindStokHareketByTransientId(tid); h && h->Id() > 0)
            satirIdleri << h->Id();
    auto *hasta = dynamic_cast<THasta *>(fis->Cari());
    const int fisId = fis->Id();
    // The window gets the addresses of this form's service and of a local list, so it works on the
    // same objects and must not keep the list's address after Execute returns. HastaId is -1 when
    // the account is not a patient.
    const std::shared_ptr<TFormResult> sonuc = TFRepoInput::Execute(
        QStringLiteral("TFOzelRecete"), this, true,
        {{QStringLiteral("faturaServicePointer"), quintptr(faturaService.get())},
         {QStringLiteral("FaturaId"), fisId},
         {QStringLiteral("StokHareketIdListPointer"), quintptr(&satirIdleri)},
         {QStringLiteral("HastaId"), hasta ? hasta->Id() : -1},
         {QStringLiteral("RenkliReceteGonderim"), false}});
    if (!sonuc || sonuc->Result() != 1)
        return;
    // What the prescription took leaves the sale; a sale left empty goes.
    if (faturaService->GetByIdRefreshed(fisId)) {
        faturaService->Load(fisId);
        if (!faturaService->Entity()->StokHareketleri().Items().isEmpty()) {
            HareketleriYukle();
            AltToplamHesapla();
        } else {
            faturaService->Delete(faturaService->Entity());
            NewEntity();
        }
    } else {
        NewEntity();
    }
    // The prescription opens only after this window has settled on its own sale, and only if the
    // result asks for it.
    if (sonuc->GetValue(QStringLiteral("ReceteAcilsin"), false).toBool())
        TFRepoHareket::Execute(QStringLiteral("TFRecete"), this, sonuc->GetValue(QStringLiteral("ReceteId"), 0).toInt(),
                               false, false);
}

// Builds a dosage label with one entry for each line of the sale and opens the label window on it.
// Lines whose product cannot be found are skipped.
void TFPerakendeSatis::TarifEtiketi()
{
    if (!TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFUrunTarif")))
        return;
    const TFatura *fis = faturaService->Entity();
    const TCariBase *cari = fis->Cari();
    TTarifEtiketiDto etiket;
    etiket.HastaAdSoyad = TPerakendeSatisService::CariAdi(cari);
    for (const auto &h : faturaService->GetStokHareketleri()) {
        TStok *stok = faturaService->FindStokByIdRefreshed(h->StokId);
        if (!stok)
            continue;
        TTarifEtiketiIlacDto ilac;
        // Each entry starts selected with a plain default of one dose, once a day; the description
        // comes from the product card and the end date from the sale line.
        ilac.Selected = true;
        ilac.Aciklama = stok->TarifAciklama();
        ilac.Tekrar = 1;
        ilac.Doz = 1;
        ilac.Periyot = QStringLiteral("Günde");
        ilac.PeriyotTekrar = 1;
        ilac.BitisTarih = h->IlacBitimTarihi;
        ilac.AlisTarih = fis->Tarih();
        ilac.UrunAdi = stok->UrunAdi();
        ilac.VademecumStokId = stok->VademecumId();
        ilac.StokId = stok->Id();
        etiket.IlacList.push_back(ilac);
    }
    // Only a patient has the two mobile numbers to choose from; for another account, or none, the
    // phone is empty.
    const auto *hasta = dynamic_cast<const THasta *>(cari);
    const QString telefon = hasta ? Tools::GetValidatedPhoneNumber(hasta->Gsm(), hasta->Gsm2()) : QString();
    // etiket is a local object handed over by address, so the window has to be modal: it must be
    // closed before this method returns and the label is destroyed.
    TFRepoHareket::Execute(QStringLiteral("TFUrunTarif"), nullptr, -1, false, false,
                           {{QStringLiteral("TarifEtiketiPointer"), quintptr(&etiket)},
                            {QStringLiteral("Language"), ui->cbxTarifEtiketDili->currentIndex()},
                            {QStringLiteral("PhoneNumber"), telefon}},
                           fskModal);
}

// Reprices the sale after a confirmation whose default answer is No. The service changes the
// prices, then the sale is loaded again so the grid shows them, and the totals are recalculated
// last from the reloaded lines.
void TFPerakendeSatis::UrunFiyatlariniGuncelle()
{
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QLatin1Char('[') + ui->sbeCari->CurrentItemText()
                                       + QStringLiteral("] kartına ait\r\nsatışın fiyatlarını güncelleştirmek istiyor musunuz?"),
                                   mbNo))
        return;
    faturaService->FiyatlariGuncelle();
    LoadEntity(faturaService->Entity()->Id());
    AltToplamHesapla();
}

// Previews the serial report for the marked lines, or the focused one. The patient record is left
// blank and the account's text goes into the institution's title, so the report prints the
// customer's name there.
void TFPerakendeSatis::SeriBilgileriRaporu()
{
    const QStringList secili = SeciliSatirlar();
    if (secili.isEmpty())
        return;
    TRaporHastaDto hasta;
    TRaporKurumDto kurum;
    kurum.HesapUnvani = ui->sbeCari->CurrentItemText();
    PencereAraclari::RaporOnizle(this,
                                 TSeriBilgileriRaporu::VeriSetleri(FaturaSeriBilgileri(*faturaService, secili), &hasta, &kurum),
                                 {{QStringLiteral("RaporBolumAdi"), TSeriBilgileriRaporu::Bolum()},
                                  {QStringLiteral("RaporTasarimAdi"), TSeriBilgileriRaporu::TasarimAdi()}});
}

void TFPerakendeSatis::SeriBilgileriniDosyayaKaydet()
{
    const QStringList secili = SeciliSatirlar();
    if (secili.isEmpty())
        return;
    const QString dosya = KareBarkodDosyasi();
    // The folder is created first, because opening a file for writing does not create missing
    // folders. An existing folder does no harm to mkpath.
    QDir().mkpath(QFileInfo(dosya).absolutePath());
    KareBarkodDosyasiYaz(dosya, FaturaSeriSatirlari(*faturaService, secili));
    Tools::MessageDialog(QStringLiteral("Bilgi"), QStringLiteral("Serileriniz başarıyla ") + QDir::toNativeSeparators(dosya)
                                                      + QStringLiteral(" dosyaya kaydedildi!"));
    QDesktopServices::openUrl(QUrl::fromLocalFile(dosya));
}

// Writes the sale's account into the program-wide context list as an id and a group number: 1
// patient, 3 doctor, 4 institution, 2 another account, 0 none. A dynamic_cast of a null pointer
// gives null, so a sale without an account falls through to 0.
int TFPerakendeSatis::CariContextYaz()
{
    const TCariBase *cari = faturaService->Entity() ? faturaService->Entity()->Cari() : nullptr;
    int grup = 0;
    if (dynamic_cast<const THasta *>(cari))
        grup = 1;
    else if (dynamic_cast<const TDoktor *>(cari))
        grup = 3;
    else if (dynamic_cast<const TKurum *>(cari))
        grup = 4;
    else if (cari)
        grup = 2;
    const int id = cari ? cari->Id() : -1;
    TBStringList &context = GlobalContextList();
    // The context holds only ids above zero and -1 otherwise, while the method returns the
    // account's id as it is.
    context.SetValue(QStringLiteral("ActiveCariID"), QString::number(id > 0 ? id : -1));
    context.SetValue(QStringLiteral("ActiveCariGrup"), QString::number(grup));
    return id;
}

// --- the register's outcome, printouts, tracking ----------------------------------------

void TFPerakendeSatis::OkcSonucunuGoster(TOkcGonderim aSonuc, const TOkcFisYazdirResponseDto &aCevap)
{
    // This local name hides the form's own ui member for the whole method, so form widgets cannot
    // be reached through ui here.
    IInteraction &ui = Tools::Interaction();
    switch (aSonuc) {
    case TOkcGonderim::SahisFaturasi:
        Tools::MessageDialog(QStringLiteral("Uyarı"),
                             QStringLiteral("Satış tutarı ") + Tools::TutarMetni(faturaService->ProgramParametreleri().OkcMaxFisTutari)
                                 + QStringLiteral(" değerini aştığı için Şahış faturasına aktarılacaktır."));
        // The switch to a personal invoice goes through the toolbar action and not through a
        // direct call, so a disabled button also blocks this route.
        if (QAction *a = Button(QStringLiteral("btnSahFat")); a && a->isEnabled())
            a->trigger();
        break;
    // A sale left waiting gets an information slip in place of the register's receipt.
    case TOkcGonderim::Beklemede:
        BekleyenSatisBilgiFisiYazdir();
        break;
    case TOkcGonderim::ZatenYazdirilmis:
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Bu satış daha önce yazdırılmış. Tekrar yazdırılamaz"));
        break;
    case TOkcGonderim::Yazdirildi: {
        TNotification n;
        n.Title = QStringLiteral("Fiş yazdırma başarılı.");
        n.Text = aCevap.ResponseMessage;
        n.Rgb = TNotification::SuccessRgb;
        n.TimeOut = 3;
        n.Height = 80;
        ui.Notify(n);
        break;
    }
    case TOkcGonderim::Basarisiz:
        TFOkcDepartmanListesi::YazdirmaHatasiniGoster(aCevap.ResponseMessage);
        break;
    }
}

// Prints the slip of a waiting sale from the entity and its lines. The amount due comes from
// FOdeme, the payment as it stands in this window, while the discount comes from the sale itself.
void TFPerakendeSatis::BekleyenSatisBilgiFisiYazdir()
{
    const TFatura *fis = faturaService->Entity();
    TOkcBilgiFisiDto b;
    b.Id = b.StokFisId = fis->Id();
    b.HesapUnvani = TPerakendeSatisService::CariAdi(fis->Cari());
    b.Tarih = fis->Tarih();
    b.FisTipi = sftPerakendeSatis;
    b.FisNo = fis->No();
    b.OdenecekTutar = FOdeme.Odenecek;
    b.IskontoToplam = fis->IskontoToplam();
    std::vector<TOkcBilgiFisiStokHareketDto> satirlar;
    // The values are matched to the record's fields by position, so their order has to follow the
    // declaration of TOkcBilgiFisiStokHareketDto.
    for (const auto &h : faturaService->GetStokHareketleri())
        satirlar.push_back({h->UrunAdi, h->Miktar, h->IndirimliFiyat, h->Tutar, h->KdvOrani});
    OkcBilgiFisi::OkcBilgiFisiYazdir(b, satirlar);
}

// Saves the sale, then builds two report data sets, the lines and one summary row, and opens them
// in a preview. The save comes first so that number, totals and collections are read from the sale
// as it was last entered.
void TFPerakendeSatis::BilgiFisiYazdir()
{
    SatisiKaydet(false);
    const TFatura *fis = faturaService->Entity();
    const double nakit = faturaService->GetNakitTahsilatTutari();
    const double kart = faturaService->GetKrediKartiylaTahsilatTutari();
    // The payment type follows from what was collected: both amounts above zero give the combined
    // text, one gives its own, and a sale with neither prints an empty type.
    const QString tur = nakit > 0 && kart > 0 ? QStringLiteral("Nakit + Kredi Kartı")
        : nakit > 0                           ? QStringLiteral("Nakit")
        : kart > 0                            ? QStringLiteral("Kredi Kartı")
                                              : QString();
    const TEczaneParametreleri &ep = faturaService->EczaneParametreleri();
    const auto alan = [](const char *aAd, QMetaType::Type aTip) { return TRaporVeriAlani{QString::fromLatin1(aAd), aTip, 0}; };
    // Columns and row values are tied together only by position. A column added to this list needs
    // its value at the same place in the rows appended below.
    TRaporVeriSeti hareketler{QStringLiteral("Fiş Hareketleri"),
                              {alan("Barkod", QMetaType::QString), alan("UrunAdi", QMetaType::QString),
                               alan("Miktar", QMetaType::Double), alan("BrutFiyat", QMetaType::Double),
                               alan("IndirimliFiyat", QMetaType::Double), alan("KdvOrani", QMetaType::Double),
                               alan("Tutar", QMetaType::Double)},
                              {}};
    // VAT is gathered for the two rates that have a column of their own. Two lines at 8 with VAT
    // of 4 and 6 print 10 under Kdv8.
    double kdv8 = 0, kdv18 = 0;
    for (const auto &h : faturaService->GetStokHareketleri()) {
        hareketler.Satirlar << QVariantList{h->Barkod, h->UrunAdi, h->Miktar, h->BrutFiyat, h->IndirimliFiyat, h->KdvOrani, h->Tutar};
        if (h->KdvOrani == 8)
            kdv8 += h->KdvTutari;
        else if (h->KdvOrani == 18)
            kdv18 += h->KdvTutari;
    }
    const TKullanici *kullanici = TAppManager::GetInstance().AktifKullanici();
    // One row of twelve values in the order of the columns. The general total adds the discount
    // back: a Toplam of 90 with a discount of 10 prints 100, and the discount has its own column.
    // The second phone is used when the first is blank, and the user is empty when nobody is
    // active.
    TRaporVeriSeti bilgi{QStringLiteral("Fiş Bilgileri"),
                         {alan("EczaneAdi", QMetaType::QString), alan("EczaciAdiSoyadi", QMetaType::QString),
                          alan("EczaneTelefon", QMetaType::QString), alan("IslemNo", QMetaType::QString),
                          alan("Kullanici", QMetaType::QString), alan("IslemTipi", QMetaType::QString),
                          alan("IslemTarih", QMetaType::QDateTime), alan("GenelToplam", QMetaType::Double),
                          alan("IskontoTutar", QMetaType::Double), alan("TahsilEdilecekTutar", QMetaType::Double),
                          alan("Kdv8", QMetaType::Double), alan("Kdv18", QMetaType::Double)},
                         {{ep.EczaneAdi, ep.EczaciAdi + QLatin1Char(' ') + ep.EczaciSoyadi,
                           ep.Telefon1.trimmed().isEmpty() ? ep.Telefon2 : ep.Telefon1, fis->No(),
                           kullanici ? kullanici->Kod() : QString(), tur, fis->Tarih(), fis->Toplam() + fis->IskontoToplam(),
                           fis->IskontoToplam(), fis->TahsilatToplam(), kdv8, kdv18}}};
    OkcBilgiFisi::OnizlemeAc(QStringLiteral("TFPerakendeSatisBilgiFisi"), QStringLiteral("Varsayılan"), {hareketler, bilgi});
}

// Prints the sale as a list with totals and optional headings. Three data sets are built for the
// design, and everything runs inside RunUserAction.
void TFPerakendeSatis::btnPrintClick()
{
    RunUserAction([this] {
        const TFatura *fis = faturaService->Entity();
        const TOwningList<TStokHareketiDto> satirlar = faturaService->GetStokHareketleri();
        const auto alan = [](const char *aAd, QMetaType::Type aTip) {
            return TRaporVeriAlani{QString::fromLatin1(aAd), aTip, 0};
        };
        TRaporVeriSeti hareketler{QStringLiteral("Satis Hareketleri"),
                                  {alan("FisNo", QMetaType::QString), alan("Barkod", QMetaType::QString),
                                   alan("UrunAdi", QMetaType::QString), alan("Miktar", QMetaType::Int),
                                   alan("Fiyat", QMetaType::Double), alan("Iskonto", QMetaType::Double),
                                   alan("StokFisId", QMetaType::Int)},
                                  {}};
        double toplam = 0;
        // The discount starts from the sale's own discount field and gains each line's
        // IskontoTutar1. With 5 on the sale and 2 on one line, 7 is printed. The total beside it
        // is the gross one, quantity times gross price, before any discount.
        double iskonto = Deger(ui->cedFaturaIskontoTutari);
        QDateTime tarih = fis->Tarih();
        for (const auto &h : satirlar) {
            hareketler.Satirlar << QVariantList{fis->No(), h->Barkod, h->UrunAdi, int(h->Miktar), h->BrutFiyat,
                                                h->IskontoTutar1, 0};
            toplam += h->Miktar * h->BrutFiyat;
            iskonto += h->IskontoTutar1;
        }
        TRaporVeriSeti toplamlar{QStringLiteral("Fis Toplami"),
                                 {alan("FisNo", QMetaType::QString), alan("Tarih", QMetaType::QDateTime),
                                  alan("Iskonto", QMetaType::Double), alan("Toplam", QMetaType::Double),
                                  alan("HesapUnvani", QMetaType::QString), alan("StokFisId", QMetaType::Int)},
                                 {{fis->No(), tarih, iskonto, toplam, TPerakendeSatisService::CariAdi(fis->Cari()), 0}}};
        QString ust, alt;
        if (Tools::ConfirmationDialog(QStringLiteral("Onay"), QStringLiteral("Başlık yazdırmak ister misiniz?"), mbNo)) {
            // The heading group in a small window; only "&Tamam" keeps its texts.
            QDialog pencere(this);
            pencere.setWindowTitle(QStringLiteral("Başlık"));
            auto *dikey = new QVBoxLayout(&pencere);
            auto *grup = new QGroupBox;
            grup->setObjectName(QStringLiteral("gbxYazdirAciklama"));
            auto *f = new QFormLayout(grup);
            auto *memUstBaslik = new QPlainTextEdit;
            memUstBaslik->setObjectName(QStringLiteral("memUstBaslik"));
            auto *memAltBaslik = new QPlainTextEdit;
            memAltBaslik->setObjectName(QStringLiteral("memAltBaslik"));
            f->addRow(QStringLiteral("Üst Başlık"), memUstBaslik);
            f->addRow(QStringLiteral("Alt Başlık"), memAltBaslik);
            dikey->addWidget(grup);
            auto *dugmeler = new QHBoxLayout;
            dugmeler->addStretch();
            auto *tamam = new QPushButton(QStringLiteral("&Tamam"));
            auto *vazgec = new QPushButton(QStringLiteral("Vazgeç"));
            connect(tamam, &QPushButton::clicked, &pencere, &QDialog::accept);
            connect(vazgec, &QPushButton::clicked, &pencere, &QDialog::reject);
            dugmeler->addWidget(tamam);
            dugmeler->addWidget(vazgec);
            dikey->addLayout(dugmeler);
            // The texts are read while the dialog still exists, since its editors are destroyed
            // with it at the end of this block. After Vazgeç both headings stay empty and the
            // printout goes on.
            if (pencere.exec() == QDialog::Accepted) {
                ust = memUstBaslik->toPlainText();
                alt = memAltBaslik->toPlainText();
            }
        }
        // Each heading is cut to 500 characters; a shorter one passes unchanged. The data set has
        // its single row even when both are empty.
        TRaporVeriSeti basliklar{QStringLiteral("Basliklar"),
                                 {alan("UstBaslik", QMetaType::QString), alan("AltBaslik", QMetaType::QString)},
                                 {{ust.left(500), alt.left(500)}}};
        // A sale without lines opens no preview.
        if (!satirlar.empty())
            OkcBilgiFisi::OnizlemeAc(QStringLiteral("TFPerakendeSatis"), QStringLiteral("Varsayılan"),
                                     {toplamlar, basliklar, hareketler});
    });
}

// Reports the sale's packs to the drug tracking system, or cancels that report when aIptal is
// true. It needs a stored sale with an account. aSor false skips the question, for callers that
// have no need to ask.
void TFPerakendeSatis::ItsBildir(bool aIptal, bool aSor)
{
    TFatura *fis = faturaService->Entity();
    if (!fis || !fis->Cari() || fis->Id() <= 0)
        return;
    const QString tur = aIptal ? QStringLiteral("İptal") : QStringLiteral("Onay");
    if (aSor
        && !Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                      TPerakendeSatisService::CariAdi(fis->Cari())
                                          + QStringLiteral(",\r\ncarisine ait perakende faturanın İTS ") + tur
                                          + QStringLiteral(" işlemi yapılacaktır.\r\n\r\nONAYLIYOR MUSUNUZ ?"),
                                      mbYes))
        return;
    std::unique_ptr<TITSIslemleriDto> sonuc = faturaService->FaturaITSBildir(aIptal);
    // Errors are looked at before the notification id, so a partly failed report is not announced
    // as a success. The result window is preferred; without it a message shows ErrorMsg, or
    // ExceptionMsg when that is empty.
    if (sonuc && sonuc->ErrorCount > 0) {
        if (TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFItsSonuc")))
            PencereAc(QStringLiteral("TFItsSonuc"),
                      {{QStringLiteral("ITSIslemleriDtoPointer"), QVariant::fromValue(quintptr(sonuc.get()))}});
        else
            Tools::MessageDialog(QStringLiteral("Hata"), sonuc->ErrorMsg.isEmpty() ? sonuc->ExceptionMsg : sonuc->ErrorMsg);
    } else if (sonuc && !sonuc->ITSBildirimID.isEmpty()) {
        TNotification n;
        n.Title = QStringLiteral("İTS Bildirimi");
        n.Text = aIptal ? QStringLiteral("İTS İptal Başarılı!") : QStringLiteral("İTS Bildirim Başarılı!");
        n.Rgb = TNotification::SuccessRgb;
        n.TimeOut = 3;
        Tools::Interaction().Notify(n);
    }
    // The serial rows are reloaded after success and failure alike, because some packs may have
    // changed state even when others failed.
    SeriHareketleriniYenile();
}

// Reports or cancels the device packs of the sale and shows a notification for each pack that got
// an answer. Only the first message of a pack is shown; a pack without a result or messages is
// passed over.
void TFPerakendeSatis::UtsBildir(bool aIptal)
{
    try {
        std::unique_ptr<TUTSIslemleriDto> dto = faturaService->TakipKoprusu().GetUtsIslemleriDto(aIptal);
        faturaService->UtsBildir(*dto, aIptal);
        for (const auto &item : dto->SeriItemsDtoList) {
            if (!item->ResultDto || item->ResultDto->MSJList.empty())
                continue;
            const TMSJ &m = *item->ResultDto->MSJList.front();
            TNotification n;
            // The message type decides both title and colour: error, warning, and information for
            // whatever else arrives. The two choices have to stay in step.
            n.Title = QStringLiteral("UTS ")
                + (m.TIP == mtUtsHata ? QStringLiteral("HATA") : m.TIP == mtUtsUyari ? QStringLiteral("UYARI")
                                                                                     : QStringLiteral("BILGI"));
            n.Text = m.MET;
            n.Rgb = m.TIP == mtUtsHata ? TNotification::ErrorRgb
                : m.TIP == mtUtsUyari  ? TNotification::WarningRgb
                                       : TNotification::InfoRgb;
            n.TimeOut = 3;
            Tools::Interaction().Notify(n);
        }
    } catch (const EAbort &) {
        // An abort leaves the method here, so the serial rows are not reloaded. Other exceptions
        // become a notification, and the reload below still takes place.
        throw;
    } catch (const Exception &e) {
        TNotification n;
        n.Title = QStringLiteral("UTS Hata");
        n.Text = e.Message();
        n.Rgb = TNotification::ErrorRgb;
        n.TimeOut = 3;
        Tools::Interaction().Notify(n);
    }
    SeriHareketleriniYenile();
}
