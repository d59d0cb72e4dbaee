/*
 * Drives the prescription sale window: header boxes, drug lines, collection amounts and side
 * commands work on one document held by receteService, with the sale rules in FSatis.
 * EntitydenBasligaAktar fills the boxes from the document and BasliktanAktar writes them back just
 * before a save or a back print. Grid edits pass through TReceteSatirlari to SatirKaydet and
 * SatirSil, which change the document at once and leave recalculation, save and reload to a zero
 * timer. While code fills boxes, skipAltToplamHesaplama is true and TahsilatYenile returns at
 * once. Lines are followed by TransientId, because a reload may move their rows.
 */
#include "prescription/forms/FRecete.h"
#include "prescription/forms/FReceteAlanlari.h"
#include "prescription/forms/ReceteDiyaloglari.h"

#include "common/ApplicationExceptions.h"
#include "common/BStringList.h"
#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsGS1.h"
#include "common/ToolsNumbers.h"
#include "common/ToolsSettings.h"
#include "common/widgets/ToolsWindows.h"
#include "data/AppManager.h"
#include "data/CKBHareket.h"
#include "data/Doktor.h"
#include "ui/FRepoHareket.h"
#include "common/ToolsText.h"
#include "data/RaporDto.h"
#include "data/GrupBase.h"
#include "data/EczaneParametreleri.h"
#include "data/Hasta.h"
#include "data/Kullanici.h"
#include "data/KullaniciService.h"
#include "data/Kurum.h"
#include "data/ProgramParametreleri.h"
#include "data/RaporTasarim.h"
#include "data/Recete.h"
#include "data/UlkeSehirIlceSemtMahalleService.h"
#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "db/SeriBilgileriRaporu.h"
#include "stock/IlacBilgisi.h"
#include "stock/StokFisSeriBilgileri.h"
#include "stock/forms/PencereAraclari.h"
#include "prescription/BorcIlacService.h"
#include "prescription/DoktorService.h"
#include "prescription/HastaService.h"
#include "prescription/KurumService.h"
#include "prescription/ReceteDokum.h"
#include "prescription/ReceteService.h"
#include "prescription/UrunOneri.h"
#include "db/RaporTasarimService.h"
#include "stock/OkcTools.h"
#include "stock/ITSIslemleriDto.h"
#include "stock/StokFisKoprusu.h"
#include "stock/StokTanimla.h"
#include "stock/UTSIslemleriDto.h"
#include "ui/DevExpressHelpers.h"
#include "ui/FRepoInput.h"
#include "ui/FRepoSecim.h"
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

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

using kalmora::ui::TGridModel;
using kalmora::ui::TMemoryRowSource;
using kalmora::ui::TNorvik_cxGrid;
using namespace ReceteAlanlari;

namespace {

// The text goes out to the grid and the instruction label but is not read back: SatirKaydet takes
// the period count and the doses and leaves this column alone. A value outside the four cases
// gives an empty text, so the cell stays blank.
QString periyotAdi(TPeriyot p)
{
    switch (p) {
    case pryGunde: return QStringLiteral("Günde");
    case pryHaftada: return QStringLiteral("Haftada");
    case pryAyda: return QStringLiteral("Ayda");
    case pryYilda: return QStringLiteral("Yılda");
    default: return {};
    }
}

// The values are matched by position: the seventeen here must keep the order of the seventeen
// names in TReceteSatirlari's constructor and of the f... column indices. Periyot, for example, is
// the eleventh in both lists; a value added in one place alone would shift every column after it.
// Whatever is not rkmMuadil shows as "K".
QVariantList satirDegerleri(const TStokHareketiDto &h)
{
    return {h.TransientId,    h.Id,           h.StokId,         h.Barkod,         h.UrunAdi,
            h.Miktar,         h.BrutFiyat,    h.KurumFiyat,     h.FiyatFarki,     h.PeriyotSayisi,
            periyotAdi(h.Periyot), h.KullanimMiktar, h.KullanimDozu, h.MajKullanimDozu,
            h.KendisiMuadil == rkmMuadil ? QStringLiteral("M") : QStringLiteral("K"),
            h.RaporluIlac ? QStringLiteral("R") : QString(), h.Tutar};
}

// The prescription's lines, read from the document; a post or delete goes to the window.
class TReceteSatirlari : public TMemoryRowSource {
public:
    explicit TReceteSatirlari(TFRecete &aForm)
        : TMemoryRowSource(FieldsNamed({QStringLiteral("TransientId"), QStringLiteral("Id"), QStringLiteral("StokId"),
                                        QStringLiteral("Barkod"), QStringLiteral("UrunAdi"), QStringLiteral("Miktar"),
                                        QStringLiteral("BrutFiyat"), QStringLiteral("KurumFiyat"),
                                        QStringLiteral("FiyatFarki"), QStringLiteral("PeriyotSayisi"),
                                        QStringLiteral("Periyot"), QStringLiteral("KullanimMiktar"),
                                        QStringLiteral("KullanimDozu"), QStringLiteral("MajKullanimDozu"),
                                        QStringLiteral("KendisiMuadil"), QStringLiteral("RaporluIlac"),
                                        QStringLiteral("Tutar")})),
          FForm(aForm)
    {
    }
    // The rows are rebuilt from the document, so a Refresh shows what the service holds and drops
    // what was kept only in FRows. Without a document the list is simply empty.
    void Reopen(int aFirst) override
    {
        FRows.clear();
        if (FForm.Service().Entity())
            for (const auto &h : FForm.Service().GetStokHareketleriForRecete())
                FRows << satirDegerleri(*h);
        TMemoryRowSource::Reopen(aFirst);
    }
    // The row as it was before the edit goes along, because SatirKaydet compares the two to see
    // which cells changed. A row past the end has no old values, so a cell with a value counts as
    // changed. What gets stored is SatirKaydet's answer, not the typed values; if it throws, the
    // base class's Post is not reached and FRows stays as it was.
    QVariantList Post(int aRow, const QVariantList &aValues) override
    {
        const QVariantList eski = aRow < FRows.size() ? FRows.at(aRow) : QVariantList();
        return TMemoryRowSource::Post(aRow, FForm.SatirKaydet(eski, aValues));
    }
    void CheckDelete(int) override { FForm.SatirSilYetkisi(); }
    // The document goes first: SatirSil throws when the line may not go, and the row then stays in
    // the list. The id must be read before the base class removes the row.
    void Delete(int aRow) override
    {
        FForm.SatirSil(FRows.value(aRow).value(fTransientId).toString());
        TMemoryRowSource::Delete(aRow);
    }

private:
    // Not owned; it is the window whose model holds this source.
    TFRecete &FForm;
};

void notify(const QString &aTitle, const QString &aText, unsigned aRgb)
{
    TNotification n;
    n.Title = aTitle;
    n.Text = aText;
    n.Rgb = aRgb;
    n.TimeOut = 3;
    Tools::Interaction().Notify(n);
}


} // namespace

TKrediKartiGrubu *TFRecete::KrediKartiGrubu() const
{
    return ui->gbxKrediKarti;
}

TDovizGrubu *TFRecete::DovizGrubu() const
{
    return ui->gbxDoviz;
}

// FSatis is built on *receteService, so receteService has to be declared before it in the class:
// members are initialised in the order of their declaration, whatever order is written here.
TFRecete::TFRecete(QWidget *aOwner)
    : TFRepoStokHareket(aOwner), receteService(std::make_unique<TReceteService>()),
      FSatis(std::make_unique<TReceteSatisi>(*receteService)), FKullaniciService(std::make_unique<TKullaniciService>()),
      ui(std::make_unique<Ui>())
{
    setObjectName(QStringLiteral("FRecete"));
    setWindowTitle(QStringLiteral("Reçeteli Satışlar"));
    SetFisTipi(sftReceteliSatis);
    receteService->IncrementFisNoIfExist = true;
    receteService->HareketiOlmayanFisiSil = true;
    // The base window gets a plain pointer while the unique_ptr here keeps ownership, so the
    // base's commands and this class work on one and the same document.
    SetStokFisService(receteService.get());
    BuildHeader();
    BuildCollection();
    BuildButtons();

    // As a child of the window the model is deleted by Qt after this class's own members,
    // receteService among them, are gone. That is why the destructor detaches and closes it
    // itself.
    FSatirlar = new TGridModel(this);
    MasterGrid()->SetDataSource(FSatirlar);
    kalmora::ui::TDevExpressGridProperties::Prepare(MasterGrid(), false, false, true, true, false, false, false, true);
    // Besides the totals, a change of row decides which pack buttons can be used: a product with
    // Uts() gets btnUtsLotGiris, any other gets btnSeriGecici and btnSeriMiad. With no row focused
    // the product is null, which counts as not Uts and empties the stock label. The balance is
    // shown without decimals, so 12.6 reads 13.
    connect(MasterGrid(), &TNorvik_cxGrid::FocusedRowChanged, this, [this](int) {
        RunUserAction([this] {
            AltToplamlariGoster();
            const int r = MasterGrid()->currentIndex().row();
            const int stokId = r >= 0 && FSatirlar->Active() ? FSatirlar->Value(r, fStokId).toInt() : 0;
            TStok *stok = stokId > 0 ? receteService->FindStokById(stokId) : nullptr;
            ui->lblStokMevcudu->setText(stok ? QLocale().toString(receteService->GetStokBakiye(stok), 'f', 0) : QString());
            const bool uts = stok && stok->Uts();
            Button(QStringLiteral("btnSeriGecici"))->setEnabled(!uts);
            Button(QStringLiteral("btnSeriMiad"))->setEnabled(!uts);
            Button(QStringLiteral("btnUtsLotGiris"))->setEnabled(uts);
        });
    });
    tmrBorcIlac = new QTimer(this);
    tmrBorcIlac->setInterval(500);
    // FBorcIlacTag tells which button blinks: 1 owed drugs, 2 balance, 3 both. The colour flips at
    // each tick of 500 ms, so a full blink takes a second. With tag 2, btnBakiye goes red and
    // plain in turn while btnBorcIlac is set to plain at each tick.
    connect(tmrBorcIlac, &QTimer::timeout, this, [this] {
        FBorcIlacKirmizi = !FBorcIlacKirmizi;
        const QString kirmizi = FBorcIlacKirmizi ? QStringLiteral("color: red;") : QString();
        if (auto *b = findChild<QPushButton *>(QStringLiteral("btnBorcIlac")))
            b->setStyleSheet(FBorcIlacTag == 1 || FBorcIlacTag == 3 ? kirmizi : QString());
        if (auto *b = findChild<QPushButton *>(QStringLiteral("btnBakiye")))
            b->setStyleSheet(FBorcIlacTag == 2 || FBorcIlacTag == 3 ? kirmizi : QString());
    });
    // The line pop-up: the suggestion blink pauses while it is open.
    connect(popOzel(), &QMenu::aboutToShow, this, [this] {
        PublishContext();
        tmrUrunOneri->stop();
    });
    // The blink comes back only when suggestions are waiting; otherwise closing the menu would
    // start it on a prescription that has none.
    connect(popOzel(), &QMenu::aboutToHide, this, [this] {
        if (!FOneriList.isEmpty())
            tmrUrunOneri->start();
    });
    tmrUrunOneri = new QTimer(this);
    tmrUrunOneri->setInterval(500);
    // The blink keeps its state in the text itself: a text ending in "!" is replaced by the plain
    // one and the other way round. Exactly one of the two texts must therefore end in "!".
    connect(tmrUrunOneri, &QTimer::timeout, this, [this] {
        if (QAction *a = Button(QStringLiteral("btnVademecumOneri")))
            a->setIconText(a->iconText().endsWith(u'!') ? QStringLiteral("Ürün Öneri") : QStringLiteral("Ürün Öneri !"));
    });
}

// The patient and the institution are added to what the base class publishes. The result stays the
// base's own answer, so it says nothing about whether a patient was chosen.
bool TFRecete::PublishContext()
{
    const bool urun = TFRepoStokHareket::PublishContext();
    TBStringList &context = GlobalContextList();
    if (TKurum *k = SeciliKurum())
        context.SetValue(QStringLiteral("ActiveKurumID"), QString::number(k->Id()));
    if (THasta *h = SeciliHasta()) {
        context.SetValue(QStringLiteral("HastaTCNo"), h->TcKimlikNo());
        context.SetValue(QStringLiteral("HastaIsmi"), h->Adi() + QLatin1Char(' ') + h->Soyadi());
        context.SetValue(QStringLiteral("ActiveHastaID"), QString::number(h->Id()));
    }
    return urun;
}

TFRecete::~TFRecete()
{
    // Late answers of outside services find the window gone.
    *FCanli = false;
    // The focus leaving the identity number while the window goes would
    // look the patient up in a window half destroyed.
    QObject::disconnect(ui->edtTCNo, nullptr, this, nullptr);
    // The order matters: the grid lets go of the model, the model closes, and only then does the
    // service free its objects, because the rows are read through that service.
    MasterGrid()->SetDataSource(nullptr);
    if (FSatirlar)
        FSatirlar->Close();
    if (receteService)
        receteService->FreeUnAttachedObjects();
}

void TFRecete::showEvent(QShowEvent *aEvent)
{
    TFRepoStokHareket::showEvent(aEvent);
    // A prescription has up to four drugs: its lines keep room for five
    // rows on a low screen (measured with the grid's columns and font as
    // shown), the totals below scroll instead.
    MasterGrid()->setMinimumHeight(MasterGrid()->horizontalHeader()->sizeHint().height()
                                   + 5 * MasterGrid()->verticalHeader()->defaultSectionSize()
                                   + MasterGrid()->horizontalScrollBar()->sizeHint().height()
                                   + 2 * MasterGrid()->frameWidth() + 2);
    if (FGosterildi)
        return;
    // What follows runs at the first show only. A window hidden and shown again keeps its buttons,
    // its menu and the settings read here, and the focus is not moved back to the identity number.
    FGosterildi = true;
    const TWindowRegistry &kayit = TWindowRegistry::Instance();
    const std::pair<const char *, const char *> pencereler[] = {
        {"btnTarifEtiketi", "TFUrunTarif"},        {"btnSahisFat", "TFResmiFatura"},
        {"btnTaniListesi", "TFTaniListesi"},       {"btnVademecumEtkilesim", "TFVademecumEtkilesim"},
        {"btnVademecumOneri", "TFVademecumStokOneri"}, {"btnIlacBilgisi", "TFVademecumIlacBilgi"},
        {"btnKurumFaturasi", "TFKurumFaturasi"},   {"btnQRCodeReader", "TFOkcQrCodeReader"},
        {"btnReceteArkasi", "TFRaporOnizleme"},    {"btnSilinenSeri", "TFSilinenSeriler"},
        {"btnUtsLotGiris", "TFTopluUtsCikis"},     {"btnReceteSeriBilgileri", "TFRaporOnizleme"}};
    // A button whose window class is not registered is switched off, so no click asks for a window
    // that cannot be created. The tool tips below read this enabled state and must stay after this
    // loop.
    for (const auto &[buton, sinif] : pencereler)
        if (QAction *a = Button(QString::fromLatin1(buton)))
            a->setEnabled(kayit.IsRegistered(QString::fromLatin1(sinif)));
    // A drug-information button that is off says why.
    for (const char *ad : {"btnVademecumEtkilesim", "btnVademecumOneri", "btnIlacBilgisi", "btnTarifEtiketi"})
        if (QAction *a = Button(QString::fromLatin1(ad)))
            a->setToolTip(a->isEnabled() ? QString() : IlacBilgisi::KapaliNedeni());
    const TProgramParametreleri &pp = receteService->ProgramParametreleri();
    const TEczaneParametreleri &ep = receteService->EczaneParametreleri();
    Button(QStringLiteral("btnQRCodeReader"))->setVisible(pp.UseOKCRecete);
    for (const char *ad : {"btnCetasGonder", "btnMajistralEkle"})
        Button(QString::fromLatin1(ad))->setVisible(ep.CetasActive);
    ui->chkCetasRecetesi->setVisible(ep.CetasActive);
    ui->chkDevamRecetesi->setVisible(ep.CetasActive);
    ui->chkGuncelBorcOdensin->setEnabled(!pp.UseOKCRecete);
    ui->btnKrediTaksit->setVisible(ui->gbxKrediKarti->PosListesiniDoldur());
    ArkaDokumMenusu();
    BasligiAyarla();
    ui->edtTCNo->setFocus();
}

void TFRecete::ArkaDokumMenusu()
{
    // Cleared first, so that a second call would not list the designs twice.
    ui->mnuReceteArkasi->clear();
    int sira = 0;
    try {
        TRaporTasarimService tasarimlar(receteService->ObjectManager());
        for (const TRaporTasarim *t : tasarimlar.GetAllByAdi(QStringLiteral("TRecete.ReceteArkasiDokum"))) {
            // The lambda below prints by this name. It has to be the plain one: the first entry's
            // label gets a tab and "F10" added, which a menu shows as its key column but which is
            // no part of the design's name. The key itself is handled in HandleFormKey.
            const QString ad = t->Adi();
            QAction *a = ui->mnuReceteArkasi->addAction(ad);
            a->setObjectName(QStringLiteral("ReceteArkasiReport%1").arg(++sira));
            a->setData(t->Id());
            if (sira == 1)
                a->setText(ad + QStringLiteral("\tF10")); // the window's own key prints with it
            connect(a, &QAction::triggered, this, [this, ad] { RunUserAction([this, ad] { ReceteArkasiYazdir(ad); }); });
        }
    } catch (const Exception &) {
        // No stored designs: F10 still prints with the default name.
    }
}

// --- life cycle -------------------------------------------------------------------------------

void TFRecete::NewEntity()
{
    // The new document comes before any box is touched, since EntitydenBasligaAktar reads it.
    // Timers and suggestions are cleared next, or those of the previous prescription would go on
    // blinking over an empty one.
    receteService->New(sftReceteliSatis, true);
    TRecete *r = receteService->Entity();
    r->SetFisTipi(sftReceteliSatis);
    r->SetTarih(QDateTime::currentDateTime());
    tmrBorcIlac->stop();
    FBorcIlacTag = 0;
    tmrUrunOneri->stop();
    FOneriList.clear();
    EntitydenBasligaAktar();
    ui->edtBorcDekontAciklama->clear();
    ui->chkGuncelBorcOdensin->setChecked(false);
    ui->chkDevamRecetesi->setEnabled(true);
    // Set again by hand because EntitydenBasligaAktar leaves the flag false on its way out. The
    // boxes now get an empty collection, and a change signal from one of them must not start a
    // calculation with half of them still holding old amounts.
    skipAltToplamHesaplama = true;
    FTahsilat = {};
    TahsilatiGoster();
    ui->lblSgk->setText(QStringLiteral("H"));
    skipAltToplamHesaplama = false;
    SatirlariYukle();
    HastaButonlariniYenile();
    BasligiAyarla();
    // This stands last because filling the boxes is not a change made by the user; the window
    // starts out as unmodified.
    InputControlManager()->SetModified(false);
}

void TFRecete::LoadEntity(int aId)
{
    // An id without a prescription ends in the exception below before any box has been changed.
    receteService->Load(aId);
    TRecete *r = receteService->Entity();
    if (!r)
        throw Exception(QStringLiteral("Reçete bulunamadı"));
    receteService->RefreshStokFisHareket();
    EntitydenBasligaAktar();
    // A provision-free institution's prescription without a number shows
    // the next one; it is written with the next save, under its right.
    ProvizyonsuzKurum = TReceteService::ProvizyonsuzKurum(r->Kurum());
    if (const QString no = FSatis->ProvizyonsuzNumara(r->Kurum(), r->IslemNo()); !no.isEmpty())
        ui->edtIslemNo->setText(no);
    skipAltToplamHesaplama = true;
    // The stored amounts must be in the boxes before TahsilatYenile runs further down: called
    // without a changed field it reads the collection back from the boxes, and would otherwise
    // calculate with the amounts of the prescription shown before. The flag keeps the filling
    // itself from starting that calculation early.
    FTahsilat = FSatis->KayitliTahsilat(ui->chkGuncelBorcOdensin->isChecked());
    ui->edtBorcDekontAciklama->setText(FTahsilat.Aciklama);
    TahsilatiGoster();
    skipAltToplamHesaplama = false;
    SatirlariYukle();
    TahsilatYenile();
    // For a social-security prescription or one sent to Cetas the last two options are false.
    // SatirSil tests the same two conditions itself, so a delete that comes by another way is
    // refused as well.
    MasterGrid()->SetDataOptions(false, true, !(r->SgkRecetesi() || r->CetasGonderildi()),
                                 !(r->SgkRecetesi() || r->CetasGonderildi()));
    HastaButonlariniYenile();
    BasligiAyarla();
    InputControlManager()->SetModified(false);
}

void TFRecete::ReceteyiAc(int aId)
{
    // Unsaved work is asked about before anything is replaced, and a refusal leaves the window as
    // it is. An id below 1 is allowed and leaves the new, empty prescription open.
    if (!ConfirmUnsavedChanges())
        return;
    NewEntity();
    if (aId >= 1)
        LoadEntity(aId);
}

void TFRecete::EntitydenBasligaAktar()
{
    TRecete *r = receteService->Entity();
    skipAltToplamHesaplama = true;
    // The guard puts the flag to false and not back to its earlier value. A caller that needs it
    // true for further filling must set it again after this method, as NewEntity and LoadEntity
    // do.
    const auto geri = qScopeGuard([this] { skipAltToplamHesaplama = false; });
    ui->edtTCNo->setText(r->HastaTCNo());
    // Without a patient the typed text is cleared too: HastaButonlariniYenile takes any name left
    // in the box for a patient, and HastaBilgisi would hand it to the save.
    if (r->Hasta())
        ui->sbeHastaID->ShowItemId(r->Hasta()->Id());
    else
        ui->sbeHastaID->SelectItemId(0), ui->sbeHastaID->setEditText(QString());
    ui->edtHastaTelefon->setText(r->HastaTelefon());
    if (r->Kurum())
        ui->sbeKurumKartID->ShowItemId(r->Kurum()->Id());
    else
        ui->sbeKurumKartID->SelectItemId(0);
    if (r->Doktor())
        ui->sbeDoktorID->ShowItemId(r->Doktor()->Id());
    else
        ui->sbeDoktorID->SelectItemId(0);
    // The user shown is the last one to change the prescription, else its creator, else the user
    // now signed in. With no modifier and creator 7, user 7 is shown; on a new prescription
    // without either it is the active user. If none of the three is known, the box is left alone.
    const int kullanici = r->LastModifierUserId() > 0 ? r->LastModifierUserId() : r->CreatorUserId();
    const TKullanici *aktif = TAppManager::GetInstance().AktifKullanici();
    const int gosterilen = kullanici > 0 ? kullanici : (aktif ? aktif->Id() : 0);
    if (gosterilen > 0)
        ui->sbeKullanici->ShowItemId(gosterilen);
    ui->dedRecTarihi->SetDate(r->ReceteTarihi().date());
    ui->dedAlisTarihi->SetDate(r->AlisTarihi().date());
    ui->dedRapBasTarih->SetDate(r->RaporBasTarihi().date());
    ui->dedRapBitTarih->SetDate(r->RaporBitTarihi().date());
    ui->edtIslemNo->setText(r->IslemNo());
    ui->edtEReceteNo->setText(r->EReceteNo());
    ui->edtProtokolNo->setText(r->ProtokolNo());
    ui->edtKontrolNo->setText(r->KontrolNo());
    ui->edtSeriNo->setText(r->SeriNo());
    secimYap(ui->cbxTeslimAlan, r->TeslimYakinlik());
    ui->edtTeslimNo->setText(r->TeslimTCNo());
    ui->edtTeslimAdSoyad->setText(r->TeslimAdiSoyadi());
    secimYap(ui->cbxReceteTuru, r->ReceteTuru());
    secimYap(ui->cbxReceteAltTuru, r->ReceteAltTuru());
    secimYap(ui->cbxHastaTipi, r->RecHastaTipi());
    secimYap(ui->cbxKapsamTuru, r->ReceteKapsamTuru());
    ui->chkYDisiSigortali->setChecked(r->YurtDisiSigortali());
    // The countries must be listed before the search below. A prescription without a country, or
    // with one not in the list, gives index 0 or -1, and the max turns both into the blank first
    // entry.
    UlkeleriDoldur();
    ui->lcbUlke->setCurrentIndex(std::max(0, ui->lcbUlke->findData(r->Ulke() ? r->Ulke()->Id() : 0)));
    ui->lcbUlke->setEnabled(ui->chkYDisiSigortali->isChecked());
    ui->edtTesisKodu->setText(r->TesisKodu());
    ui->chkSiraliDagitim->setChecked(r->SiraliDagitim());
    ui->edtTeshis->setText(r->Teshis());
    ui->edtKanamaYeri->setText(r->KanamaYeri());
    ui->edtSicilNo->setText(r->SicilNo());
    ui->edtSutunIzah[0]->setText(r->SutunIzah1());
    ui->edtSutunIzah[1]->setText(r->SutunIzah2());
    ui->edtSutunIzah[2]->setText(r->SutunIzah3());
    ui->chkHKPHastadan->setChecked(r->HkpHastadan());
    ui->chkCetasRecetesi->setChecked(r->CetasRecetesi());
    ui->chkDevamRecetesi->setChecked(r->DevamRecetesi());
    // For social-security and Cetas prescriptions the two shares collected by hand cannot be
    // typed. Kaydet sets the same rule again, because a save may follow a change of the Cetas
    // mark.
    const bool salt = r->SgkRecetesi() || r->CetasRecetesi();
    ui->cedRecKatElden->setReadOnly(salt);
    ui->cedMuayneKatElden->setReadOnly(salt);
    HastaGoster(r->Hasta());
    // False says that the institution comes from the document. KurumGoster then takes no new
    // register number and does not warn about an institution that differs from the patient's card.
    KurumGoster(r->Kurum(), false);
    CetasKilidi();
}

void TFRecete::BasliktanAktar()
{
    // The patient and the institution are not written here: HastaGoster and KurumGoster put them
    // on the document when they are shown, TahsilatYenile sets the institution again, and the save
    // gets the patient through HastaBilgisi.
    TRecete *r = receteService->Entity();
    // A date box holds no time, so a chosen day is written as its midnight and an empty box as an
    // invalid QDateTime, which clears the date on the document.
    const auto tarih = [](const TNorvik_cxDateEdit *e) {
        return e->Date().isValid() ? QDateTime(e->Date(), QTime(0, 0)) : QDateTime();
    };
    r->SetHastaTCNo(ui->edtTCNo->text().trimmed());
    r->SetHastaTelefon(ui->edtHastaTelefon->text());
    // With no doctor chosen the cast gives null, and the document's doctor is taken off.
    r->SetDoktor(dynamic_cast<TDoktor *>(ui->sbeDoktorID->CurrentItemObject()));
    r->SetReceteTarihi(tarih(ui->dedRecTarihi));
    r->SetAlisTarihi(tarih(ui->dedAlisTarihi));
    r->SetRaporBasTarihi(tarih(ui->dedRapBasTarih));
    r->SetRaporBitTarihi(tarih(ui->dedRapBitTarih));
    r->SetIslemNo(ui->edtIslemNo->text().trimmed());
    r->SetEReceteNo(ui->edtEReceteNo->text().trimmed());
    r->SetProtokolNo(ui->edtProtokolNo->text().trimmed());
    r->SetKontrolNo(ui->edtKontrolNo->text().trimmed());
    r->SetSeriNo(ui->edtSeriNo->text().trimmed());
    r->SetTeslimYakinlik(TYakinlik(secim(ui->cbxTeslimAlan)));
    r->SetTeslimTCNo(ui->edtTeslimNo->text().trimmed());
    r->SetTeslimAdiSoyadi(ui->edtTeslimAdSoyad->text().trimmed());
    r->SetReceteTuru(TReceteTuru(secim(ui->cbxReceteTuru)));
    r->SetReceteAltTuru(TReceteAltTuru(secim(ui->cbxReceteAltTuru)));
    r->SetRecHastaTipi(TRecHastaTipi(secim(ui->cbxHastaTipi)));
    r->SetReceteKapsamTuru(TReceteKapsamTuru(secim(ui->cbxKapsamTuru)));
    r->SetYurtDisiSigortali(ui->chkYDisiSigortali->isChecked());
    const int ulke = ui->lcbUlke->currentData().toInt();
    // The blank entry carries 0 and stands for no country. Otherwise the country is fetched
    // through the prescription's own object manager, the same one the rest of the document uses.
    r->SetUlke(ulke > 0 ? TUlkeService(receteService->ObjectManager()).GetById(ulke) : nullptr);
    r->SetTesisKodu(ui->edtTesisKodu->text().trimmed());
    r->SetSiraliDagitim(ui->chkSiraliDagitim->isChecked());
    r->SetTeshis(ui->edtTeshis->text().trimmed());
    r->SetKanamaYeri(ui->edtKanamaYeri->text().trimmed());
    r->SetSicilNo(ui->edtSicilNo->text().trimmed());
    r->SetSutunIzah1(ui->edtSutunIzah[0]->text());
    r->SetSutunIzah2(ui->edtSutunIzah[1]->text());
    r->SetSutunIzah3(ui->edtSutunIzah[2]->text());
    r->SetHkpHastadan(ui->chkHKPHastadan->isChecked());
    r->SetCetasRecetesi(ui->chkCetasRecetesi->isChecked());
    r->SetDevamRecetesi(ui->chkDevamRecetesi->isChecked());
}

// Null while the box is empty or holds just a typed name, so callers must test it. A typed name
// without a card still counts as a patient in HastaBilgisi and HastaButonlariniYenile.
THasta *TFRecete::SeciliHasta() const
{
    return dynamic_cast<THasta *>(ui->sbeHastaID->CurrentItemObject());
}

TKurum *TFRecete::SeciliKurum() const
{
    return dynamic_cast<TKurum *>(ui->sbeKurumKartID->CurrentItemObject());
}

// Returns the line's TransientId rather than its row number. Callers take it before a save or a
// reload and pass it to SatirlariYukle, which finds the line again wherever it then stands. It is
// empty when no row is focused or the list is not open.
QString TFRecete::OdakSatir() const
{
    const int r = MasterGrid()->currentIndex().row();
    return r >= 0 && FSatirlar->Active() ? FSatirlar->Value(r, fTransientId).toString() : QString();
}

// Gathers what the save needs to know of the patient. A null Secili together with a filled AdSoyad
// means that the name was typed and no card chosen. The identity number and the telephone come
// from the boxes even when a card is chosen, so what was typed over them counts.
TReceteHastaBilgisi TFRecete::HastaBilgisi() const
{
    TReceteHastaBilgisi b;
    b.Secili = SeciliHasta();
    // The list shows a card with its identity number: the card's own name counts.
    b.AdSoyad = b.Secili ? b.Secili->Adi() + QLatin1Char(' ') + b.Secili->Soyadi() : ui->sbeHastaID->currentText();
    b.TCNo = ui->edtTCNo->text().trimmed();
    b.Telefon = ui->edtHastaTelefon->text();
    b.Kurum = SeciliKurum();
    b.HastaTipi = TRecHastaTipi(secim(ui->cbxHastaTipi));
    b.SicilNo = ui->edtSicilNo->text().trimmed();
    return b;
}

void TFRecete::HastaGoster(THasta *aHasta)
{
    if (TRecete *r = receteService->Entity())
        if (aHasta)
            r->SetHasta(aHasta);
    // The earlier value is kept because this also runs inside EntitydenBasligaAktar, where the
    // flag is already true. Setting it to false here would let the remaining boxes start
    // calculations.
    const bool eski = skipAltToplamHesaplama;
    skipAltToplamHesaplama = true;
    ui->cedGuncelBorc->SetValue(FSatis->GuncelBorc(aHasta));
    skipAltToplamHesaplama = eski;
    // After the balance box is filled, since the buttons' blinking is decided from the amount
    // shown in it.
    HastaButonlariniYenile();
}

// aKullaniciSecti separates a choice made by the user from the display of a loaded document. Only
// the former may take a register number, put the transaction number back and warn about the
// patient's card. A null institution is allowed and blanks what depends on it.
void TFRecete::KurumGoster(TKurum *aKurum, bool aKullaniciSecti)
{
    TRecete *r = receteService->Entity();
    if (!r)
        return;
    const bool eski = skipAltToplamHesaplama;
    skipAltToplamHesaplama = true;
    const auto geri = qScopeGuard([this, eski] { skipAltToplamHesaplama = eski; });
    // The box is set only when it shows another institution, so a choice just made in it is not
    // made a second time.
    if (aKurum && ui->sbeKurumKartID->CurrentItemId() != aKurum->Id())
        ui->sbeKurumKartID->ShowItemId(aKurum->Id());
    r->SetKurum(aKurum);
    // Only a prescription not stored yet (id below 1) takes a register year and number here; a
    // stored one keeps its own when the institution changes. With no institution the register is
    // taken as kept.
    if (aKullaniciSecti && r->Id() < 1) {
        QString yili;
        int no = 0;
        receteService->GetDefterYilNo(r->AlisTarihi(), aKurum ? aKurum->RecKayitDefteri() : true, yili, no);
        r->SetDefterYili(yili);
        r->SetDefterNo(no);
        const int tur = secim(ui->cbxReceteTuru);
        // The coloured types use the register entry as control number: year "2024" and number 15
        // give "2024-15". The range test needs the enum values from rturYesil to rturTuruncu to be
        // adjacent, here and in TurDuzeni.
        if (tur >= rturYesil && tur <= rturTuruncu)
            ui->edtKontrolNo->setText(yili + QLatin1Char('-') + QString::number(no));
    }
    ProvizyonsuzKurum = TReceteService::ProvizyonsuzKurum(aKurum);
    // A provision-free institution fills an empty box with the document's own number, or with the
    // next one when it has none, and the box is locked. When the user changes to an ordinary
    // institution the document's number returns, so a number that was merely shown does not
    // remain.
    if (ProvizyonsuzKurum && ui->edtIslemNo->text().isEmpty())
        ui->edtIslemNo->setText(!r->IslemNo().isEmpty() ? r->IslemNo() : FSatis->ProvizyonsuzNumara(aKurum, {}));
    else if (!ProvizyonsuzKurum && aKullaniciSecti)
        ui->edtIslemNo->setText(r->IslemNo());
    ui->edtIslemNo->setEnabled(!ProvizyonsuzKurum);
    // The institution names the explanation columns.
    const QString izahlar[3] = {aKurum ? aKurum->SutunIzah1() : QString(), aKurum ? aKurum->SutunIzah2() : QString(),
                                aKurum ? aKurum->SutunIzah3() : QString()};
    for (int i = 0; i < 3; ++i) {
        ui->lblSutunIzah[i]->setText(izahlar[i]);
        ui->lblSutunIzah[i]->setVisible(!izahlar[i].isEmpty());
        ui->edtSutunIzah[i]->setVisible(!izahlar[i].isEmpty());
    }
    // The warning needs both institutions to be known: a patient whose card names none raises no
    // question.
    if (aKullaniciSecti) {
        THasta *h = SeciliHasta();
        if (h && aKurum && h->Kurum() && h->Kurum()->Id() != aKurum->Id())
            Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Girilen kurum, hastanın kartında tanımlı kurumdan farklı!"));
    }
    if (FSatirlar && FSatirlar->Active())
        MasterGrid()->setColumnHidden(fKurumFiyat, aKurum && !aKurum->DokKurumFiyat());
    TurDuzeni();
    BasligiAyarla();
}

// Shows the boxes that the prescription type and the institution call for. Hiding a box does not
// empty it, and BasliktanAktar reads hidden boxes too, so a value typed before a change of type is
// still written.
void TFRecete::TurDuzeni()
{
    const int tur = secim(ui->cbxReceteTuru);
    const bool renkli = tur >= rturYesil && tur <= rturTuruncu;
    ui->edtKontrolNo->setVisible(renkli);
    ui->lblProtokol->setText(renkli ? QStringLiteral("Protokol/Kontrol No") : QStringLiteral("Protokol No"));
    const bool morTuruncu = tur == rturMor || tur == rturTuruncu;
    ui->edtTeshis->setVisible(morTuruncu);
    ui->edtKanamaYeri->setVisible(morTuruncu);
    const TKurum *k = SeciliKurum();
    ui->edtSicilNo->setVisible(morTuruncu || (k && k->SicilNoGoster()));
    const bool ozel = tur == rturOzel;
    for (QWidget *w : std::initializer_list<QWidget *>{ui->dedRapBasTarih, ui->dedRapBitTarih, ui->cbxTeslimAlan, ui->edtTeslimNo,
                                                        ui->edtTeslimAdSoyad, ui->edtTesisKodu, ui->chkSiraliDagitim,
                                                        ui->chkYDisiSigortali, ui->lblUlke, ui->lcbUlke, ui->edtEReceteNo})
        w->setVisible(!ozel);
    ui->lblIslemNo->setText(ozel ? QStringLiteral("Reçete No") : QStringLiteral("Reçete/ E-Reçete No"));
}

// The title tells whether sales are final on this computer. Without a cash register in the
// settings they are, and the first title is used. With one, a register that is elsewhere or cannot
// be asked gives the "Geçici" title. A numbered prescription adds its register entry, such as
// "(Rec.Def.No 2024 15)".
void TFRecete::BasligiAyarla()
{
    const TProgramParametreleri &p = receteService->ProgramParametreleri();
    bool burada = true;
    if (p.UseOKCRecete) {
        try {
            burada = OkcTools::OkcConnectedThisPc();
        } catch (const Exception &) {
            burada = false;
        }
    }
    QString baslik = burada ? QStringLiteral("Reçeteli Satışlar ") : QStringLiteral("Geçici Reçeteli Satışlar ");
    if (const TRecete *r = receteService->Entity(); r && !r->DefterYili().isEmpty())
        baslik += QStringLiteral("(Rec.Def.No ") + r->DefterYili() + QLatin1Char(' ') + QString::number(r->DefterNo())
            + QLatin1Char(')');
    setWindowTitle(baslik);
}

// --- lines ------------------------------------------------------------------------------------------

void TFRecete::SatirlariYukle(const QString &aTransientId)
{
    // The source is created once; later calls make it read the document again. The column settings
    // below come after, because they need an open model.
    if (!FSatirlar->Active())
        FSatirlar->Open(std::make_unique<TReceteSatirlari>(*this));
    else
        FSatirlar->Refresh();
    static const std::pair<int, const char *> basliklar[] = {
        {fBarkod, "Barkod"},          {fUrunAdi, "Ürun Adı"},      {fMiktar, "Miktar"},
        {fBrutFiyat, "Fiyat"},        {fKurumFiyat, "Kurum Fiyat"}, {fFiyatFarki, "Fiyat Farkı"},
        {fPeriyotSayisi, "Periyot Sayisi"}, {fPeriyot, "Periyot"}, {fKullanimMiktar, "G.Ad."},
        {fKullanimDozu, "K.Ad."},     {fMajKullanimDozu, "Kullanım Dozu"}, {fKendisiMuadil, "K/M"},
        {fRaporluIlac, "R"},          {fTutar, "Tutar"}};
    for (const auto &[alan, baslik] : basliklar)
        FSatirlar->Column(alan).Caption = QString::fromUtf8(baslik);
    for (int alan : {int(fTransientId), int(fId), int(fStokId), int(fTutar)})
        FSatirlar->Column(alan).Visible = false;
    for (int alan : {int(fBarkod), int(fUrunAdi), int(fKurumFiyat), int(fFiyatFarki), int(fPeriyot),
                     int(fMajKullanimDozu), int(fRaporluIlac), int(fTutar)}) {
        FSatirlar->Column(alan).ReadOnly = true;
        FSatirlar->Column(alan).Focusable = false;
    }
    const TRecete *r = receteService->Entity();
    // A social-security prescription changes only "K/M"; one sent to Cetas nothing.
    if (r && (r->SgkRecetesi() || r->CetasGonderildi()))
        for (int alan = 0; alan < fAlanSayisi; ++alan)
            FSatirlar->Column(alan).ReadOnly = alan != fKendisiMuadil || r->CetasGonderildi();
    for (int alan : {int(fBrutFiyat), int(fKurumFiyat), int(fFiyatFarki), int(fTutar)})
        FSatirlar->Column(alan).DisplayFormat = QStringLiteral(",0.00");
    FSatirlar->Column(fMiktar).DisplayFormat = QStringLiteral(",0");
    MasterGrid()->ApplyColumnProperties();
    // This method runs after nearly every change, and without the mark each run would add one more
    // connection and one more call per row change. It waits until the grid has its model, because
    // the selection model comes with it.
    if (!FMajistralBagli && MasterGrid()->selectionModel()) {
        FMajistralBagli = true;
        connect(MasterGrid()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex &aSatir) { MajistralDozAyarla(aSatir.row()); });
    }
    const TKurum *k = r ? r->Kurum() : nullptr;
    MasterGrid()->setColumnHidden(fKurumFiyat, k && !k->DokKurumFiyat());
    // The first row is the fallback and -1 stands for an empty list. With three lines and the
    // wanted id on the third, the result is 2; if that line has been deleted, it is 0.
    int satir = FSatirlar->rowCount() > 0 ? 0 : -1;
    if (!aTransientId.isEmpty())
        for (int i = 0; i < FSatirlar->rowCount(); ++i)
            if (FSatirlar->Value(i, fTransientId).toString() == aTransientId)
                satir = i;
    if (satir >= 0)
        MasterGrid()->setCurrentIndex(FSatirlar->index(satir, fMiktar));
    // Called directly as well, since currentRowChanged is silent when the focus stays on the same
    // row number or when there is no row at all.
    MajistralDozAyarla(satir);
    SeriHareketleriniYenile();
    // The document's sums are worked out first: AltToplamlariGoster copies them into the boxes and
    // calculates almost nothing itself.
    if (r)
        receteService->FisiHesapla(false);
    AltToplamlariGoster();
}

// To be called before a line is changed. Returning means the change may go on; a refusal is an
// EAbort, so none of the caller's later steps run. A prescription sent to Cetas is refused without
// a question, while one with a printed receipt can still be changed if the user insists.
void TFRecete::YazdirilmisSoru()
{
    const TRecete *r = receteService->Entity();
    if (r && r->CetasGonderildi())
        throw EAbort();
    if (r && r->OkcState() == okcYazdirildi
        && !Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                      QStringLiteral("Düzenlemek istediğiniz reçete Fiş kesilmiş reçetedir, Yazarkasa "
                                                     "üzerinden fiş iptal yapmalısınız. Yinede devam etmek istiyor musunuz?"),
                                      mbNo))
        throw EAbort();
}

void TFRecete::KodOkundu(const TKarekod &aKod)
{
    // An empty scan is dropped before the question about a printed receipt, which would otherwise
    // appear for nothing.
    if (aKod.Metin.trimmed().isEmpty())
        return;
    YazdirilmisSoru();
    bool okundu = false;
    const TKarekod kod = TReceteSatisi::KoduCoz(aKod, okundu);
    TStok *stok = receteService->FindStokByBarkod(kod.Barkod);
    TRecete *r = receteService->Entity();
    // This stops an unknown barcode on a social-security prescription before UrunKoy could offer
    // to define a new product for it. A product already on a line is let through, so its packs can
    // still be scanned.
    if (r->SgkRecetesi() && (!stok || !receteService->FindStokHareketByStok(stok->Id())))
        throw EAbort(); // a social-security prescription takes no other product
    UrunKoy(stok, kod, okundu);
}

// Puts a product on the prescription, from a scan, a typed barcode or a list. aStok may be null,
// in which case the product is defined or picked first; aOkundu tells a scanned code from a typed
// one, which decides the text kept on the line and whether the price is checked.
void TFRecete::UrunKoy(TStok *aStok, const TKarekod &aKod, bool aOkundu)
{
    // The line keeps the code as scanned, or the barcode as typed.
    const QString metin = aOkundu ? aKod.Metin.trimmed() : aKod.Barkod;
    QString seri = aKod.SeriNo;
    QString parti = aKod.PartiNo;
    QDate miad = aKod.MiadTarihi;
    if (!aStok) {
        bool yeni = false;
        // No id, or an id that cannot be loaded, means the user gave up: nothing is added and the
        // focus goes back to the barcode box.
        const int id = StokTanimlama::Tanimla({QStringLiteral("Kod"), aKod.Barkod}, yeni);
        aStok = id > 0 ? receteService->FindStokByIdRefreshed(id) : nullptr;
        if (!aStok) {
            ui->edtBarkod->setFocus();
            return;
        }
        if (!yeni) // a product picked from the list takes no pack
            seri.clear(), parti.clear(), miad = {};
    }
    // Asked before UrunEkle, because afterwards the line exists in either case. The price check,
    // the product's warning and the suggestions are meant for the first time a product is added,
    // not for a further pack of it.
    const bool yeniSatir = !receteService->FindStokHareketByStok(aStok->Id());
    // A prisoner's drug is asked at Cetas first (not for one picked from the list).
    FCetasFiyati.reset();
    if (CetasModu() && !(aKod.Barkod.isEmpty() && metin.isEmpty()))
        CetasIlacKontrol(aKod.Barkod.isEmpty() ? metin : aKod.Barkod, aOkundu);
    QString satir;
    try {
        // The last argument says whether there is a serial number to place. On failure the lines
        // are read again before the EAbort, so that the grid shows what the document really holds,
        // and the save further down is not reached.
        satir = FSatis->UrunEkle(aStok, metin, seri, parti, miad, !seri.isEmpty());
    } catch (const ESeriAlreadyOutOfStock &e) {
        if (Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                      e.Message() + QStringLiteral("\r\n\r\nSeri Hareketlerini Görmek İstermisiniz?"), mbNo))
            Tools::HareketinYeriniGoster(e);
        SatirlariYukle();
        throw EAbort();
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        Tools::MessageDialog(QStringLiteral("Hata"), e.Message());
        SatirlariYukle();
        throw EAbort();
    }
    if (FCetasFiyati) {
        // Cetas's prices are the line's institution price and difference.
        if (TStokHareket *h = receteService->FindStokHareketByTransientId(satir)) {
            // These two prices take the place of the price check that a typed product goes through
            // below. They are saved at once and the lines reloaded, so that the later steps start
            // from them.
            h->SetKurumFiyat(FCetasFiyati->KamuOdenen);
            h->SetFiyatFarki(FCetasFiyati->FiyatFarki);
            receteService->Save(receteService->Entity());
            SatirlariYukle(satir);
        }
        FCetasFiyati.reset();
    } else if (yeniSatir && !aOkundu)
        FiyatKontrolEt(satir, false);
    if (yeniSatir)
        if (const TStokReceteUyari *uyari = aStok->ReceteUyari(); uyari && !uyari->Aciklama().trimmed().isEmpty())
            Tools::MessageDialog(QStringLiteral("Reçete Uyarısı"), uyari->Aciklama());
    if (yeniSatir)
        OneriIste(aStok);
    // Before the save, since Kaydet takes the collection from the boxes and these must already
    // include the new line.
    TahsilatYenile();
    CetasDevamRecetesi(receteService->FindStokHareketByTransientId(satir));
    // A successful save has reloaded the lines, and the line may have another TransientId by then,
    // so it is looked up by its product; the old id is the fallback. Without a save the grid has
    // not been refreshed, and the line is shown under the id it got above.
    if (!Kaydet(false))
        SatirlariYukle(satir);
    else
        SatirlariYukle(receteService->FindStokHareketByStok(aStok->Id())
                           ? receteService->FindStokHareketByStok(aStok->Id())->TransientId()
                           : satir);
    ui->edtBarkod->setFocus();
}

// Checks the price of one line and may exchange its product. aDegisti is passed on to the rule
// that stores the outcome and tells it that the price was edited by hand. A line that has gone or
// has no product is left alone.
void TFRecete::FiyatKontrolEt(const QString &aTransientId, bool aDegisti)
{
    TStokHareket *h = receteService->FindStokHareketByTransientId(aTransientId);
    if (!h || !h->Stok())
        return;
    TStok *stok = h->Stok();
    TFiyatKontrolu k = FSatis->FiyatKontroluHesapla(stok, h->Miktar(), h->BrutFiyat());
    // kabul is true only when there was nothing to ask. If the user declines, or agrees but picks
    // no other product, it stays false and FiyatKontroluUygula gets that answer.
    bool kabul = k.Soru.isEmpty();
    if (!k.Soru.isEmpty() && Tools::ConfirmationDialog(QStringLiteral("Onay"), k.Soru, mbNo)) {
        std::shared_ptr<TFormResult> sonuc;
        if (Kayitli(QStringLiteral("TFStokMuadil"))) {
            TFormParameters p{{QStringLiteral("KurumPointer"), QVariant::fromValue(quintptr(SeciliKurum()))}};
            sonuc = TFRepoHareket::Execute(QStringLiteral("TFStokMuadil"), this, stok->Id(), false, true, p, fskModal);
        }
        const int muadil = sonuc ? sonuc->GetValue(QStringLiteral("StokID"), 0).toInt() : 0;
        // Picking the same product again counts as no exchange. This also lets the checks come to
        // an end: a further round follows only a real replacement, and it stops at the first
        // product that raises no question or for which none is picked.
        if (muadil > 0 && muadil != stok->Id())
            if (TStok *yeni = receteService->FindStokByIdRefreshed(muadil)) {
                // The equivalent takes the line's place and is checked in turn.
                FiyatKontrolEt(FSatis->MuadilleDegistir(aTransientId, yeni), false);
                return;
            }
    }
    FSatis->FiyatKontroluUygula(aTransientId, k, kabul, aDegisti);
}

// Writes an edited row to the document and returns the values the grid shall keep. An exception
// leaves the row unposted. The quantity and price come first, then the written drug, then the
// price check, since each of these looks at the line as the step before has left it.
QVariantList TFRecete::SatirKaydet(const QVariantList &aEski, const QVariantList &aYeni)
{
    const QString id = aYeni.value(fTransientId).toString();
    if (id.isEmpty())
        throw EStokHareketStokCannotBeEmpty(QStringLiteral("Ürün seçilmedi."));
    YazdirilmisSoru();
    const auto degisti = [&](int aAlan) { return aEski.value(aAlan) != aYeni.value(aAlan); };
    TReceteSatirKullanimi kullanim{aYeni.value(fPeriyotSayisi).toDouble(), aYeni.value(fKullanimMiktar).toDouble(),
                                   aYeni.value(fKullanimDozu).toDouble(), aYeni.value(fMajKullanimDozu).toString(), {}};
    // A reported drug: its end date is asked at every store of the line.
    if (const TStokHareket *h = receteService->FindStokHareketByTransientId(id); h && h->RaporluIlac()) {
        QDate bitim = h->IlacBitimTarihi().date();
        if (IlacBitimTarihiSor(this, bitim))
            kullanim.IlacBitimTarihi = QDateTime(bitim, QTime(0, 0));
    }
    // On a social-security prescription the amounts are not the user's to change, so the line is
    // written only when an end date was just given; the quantity and price then go along as they
    // stand in the row. Other prescriptions are written at every post.
    if (!receteService->Entity()->SgkRecetesi() || kullanim.IlacBitimTarihi.isValid())
        FSatis->SatirDegistir(id, aYeni.value(fMiktar).toDouble(), aYeni.value(fBrutFiyat).toDouble(), &kullanim);
    // "K/M": the drug written on the prescription.
    const TRecKendisiMuadil km =
        aYeni.value(fKendisiMuadil).toString().trimmed().toUpper() == QLatin1String("M") ? rkmMuadil : rkmKendisi;
    TStokHareket *satir = receteService->FindStokHareketByTransientId(id);
    // The window for the written drug opens only when "K/M" itself was edited. A change of
    // quantity on a line already marked "M" does not ask again. Cancelling stores nothing, and the
    // values returned at the end then show the document's own mark.
    if (satir && degisti(fKendisiMuadil) && FSatis->YazilanIlacSorulur(satir->Stok(), km) && Kayitli(QStringLiteral("TFReceteMuadil"))) {
        const TRecete *r = receteService->Entity();
        const auto sonuc = TFRepoInput::Execute(
            QStringLiteral("TFReceteMuadil"), this, true,
            {{QStringLiteral("MuadilTip"), int(km)},
             {QStringLiteral("ReceteTur"), int(r->ReceteTuru())},
             {QStringLiteral("StokID"), satir->Stok() ? satir->Stok()->Id() : 0},
             {QStringLiteral("RecYazStokID"), satir->RecYazilanStok() ? satir->RecYazilanStok()->Id() : -1},
             {QStringLiteral("RecYazMiktar"), satir->RecYazilanMiktar()},
             {QStringLiteral("RecSeriNo2"), r->SeriNo2()},
             {QStringLiteral("StokSeriNo"), satir->StokSeriNo()}});
        if (sonuc && sonuc->Result() == FormResultCode::Ok)
            FSatis->YazilanIlaciKaydet(id, sonuc->GetValue(QStringLiteral("StokID"), -1).toInt(),
                                       sonuc->GetValue(QStringLiteral("YazilanMiktar"), 1).toDouble(),
                                       sonuc->GetValue(QStringLiteral("StokSeriNo")).toString(),
                                       sonuc->GetValue(QStringLiteral("RecSeriNo2")).toString());
    } else if (satir && degisti(fKendisiMuadil) && km == rkmKendisi) {
        // Going back to "K" clears the written drug: -1 stands for no product and 0 for its
        // quantity, while both serial numbers are passed on unchanged.
        FSatis->YazilanIlaciKaydet(id, -1, 0, satir->StokSeriNo(), receteService->Entity()->SeriNo2());
    }
    // After the new price is on the line, because FiyatKontrolEt reads it from there. Cetas
    // prescriptions are left out, as their prices come from Cetas.
    if (degisti(fBrutFiyat) && !receteService->Entity()->CetasRecetesi())
        FiyatKontrolEt(id, true);
    // The rest waits until the grid has finished this post. Run now, Kaydet would find the grid
    // still editing and go no further, and SatirlariYukle would rebuild the very rows that are
    // being written.
    QTimer::singleShot(0, this, [this, id, canli = std::weak_ptr<bool>(FCanli)] {
        if (canli.expired())
            return;
        RunUserAction([this, id] {
            TahsilatYenile();
            CetasDevamRecetesi(receteService->FindStokHareketByTransientId(id));
            if (!Kaydet(false))
                SatirlariYukle(id);
        });
    });
    // The document's values are returned, since the steps above may have changed the price, the
    // difference or the mark. If the line has been replaced by an equivalent its id is no longer
    // found, and the typed values stay until the queued reload.
    for (const auto &h : receteService->GetStokHareketleriForRecete())
        if (h->TransientId == id)
            return satirDegerleri(*h);
    return aYeni;
}

void TFRecete::SatirSilYetkisi() const
{
    FSatis->YetkiKontrol(yatSil);
}

void TFRecete::SatirSil(const QString &aTransientId)
{
    const TRecete *r = receteService->Entity();
    // A silent refusal: the EAbort keeps TMemoryRowSource::Delete from removing the row.
    if (r->SgkRecetesi() || r->CetasGonderildi())
        throw EAbort();
    YazdirilmisSoru();
    SatirSilYetkisi();
    try {
        receteService->RefreshStokFisHareket();
        receteService->DeleteStokHareketiByTransientId(aTransientId);
    } catch (const ESeriAlreadyOutOfStock &e) {
        Tools::HareketinYeriniGoster(e);
        // Deferred because this runs inside the grid's own delete, which must unwind before its
        // rows are replaced. The exception still has to leave this method, or the row would vanish
        // from the list while its line stays on the document.
        QTimer::singleShot(0, this, [this, aTransientId] { RunUserAction([this, aTransientId] { SatirlariYukle(aTransientId); }); });
        throw EAbort();
    } catch (...) {
        // Any other refusal is shown and the line stays.
        QTimer::singleShot(0, this, [this, aTransientId] { RunUserAction([this, aTransientId] { SatirlariYukle(aTransientId); }); });
        throw;
    }
    // The row leaves the list only after this method returns, so the recalculation, the save and
    // the reload wait for that.
    QTimer::singleShot(0, this, [this, canli = std::weak_ptr<bool>(FCanli)] {
        if (canli.expired())
            return;
        RunUserAction([this] {
            TahsilatYenile();
            Kaydet(false);
            SatirlariYukle();
        });
    });
}

// Plus and minus count as handled only when the grid has the focus on a row; elsewhere they remain
// ordinary keys. Any key other than plus steps down by one. On the daily amount column the step
// applies to the use, on any other column it does not.
void TFRecete::HandleGridPlusMinus(int &aKey, bool &aHandled)
{
    const int r = MasterGrid()->currentIndex().row();
    if (!MasterGrid()->hasFocus() || r < 0)
        return;
    aHandled = true;
    const QString id = FSatirlar->Value(r, fTransientId).toString();
    const bool kullanim = MasterGrid()->currentIndex().column() == fKullanimMiktar;
    const int fark = aKey == Qt::Key_Plus ? 1 : -1;
    RunUserAction([this, id, kullanim, fark] {
        // An open cell edit is dropped first, because Kaydet would otherwise post it instead of
        // saving, and the typed value would compete with the step.
        if (FSatirlar->IsEditing())
            FSatirlar->Cancel();
        YazdirilmisSoru();
        // No change, no save: the collection and the lines are left as they are.
        if (!FSatis->AdimDegistir(id, fark, kullanim))
            return;
        TahsilatYenile();
        if (!Kaydet(false))
            SatirlariYukle(id);
    });
}

// --- serials ---------------------------------------------------------------------------------------

void TFRecete::SeriSec()
{
    FSatis->YetkiKontrol(yatYeni);
    const QString satir = OdakSatir();
    TStokHareket *h = satir.isEmpty() ? nullptr : receteService->FindStokHareketByTransientId(satir);
    if (!h || !h->Stok())
        return;
    // The packs may not outnumber the whole pieces, bought and free together. A quantity of 2.5
    // with 1 free piece gives 3: with two packs on the line a third may be chosen, with three the
    // test 3 + 1 > 3 refuses.
    const double sinir = std::trunc(h->Miktar() + h->MalFazlasi());
    if (h->SeriMiadHareketleri().Items().size() + 1 > sinir)
        throw Exception(QStringLiteral(
            "Miktar Sayısı Seri Sayısından Küçük Olamaz!\r\nSeriyi Çıkartmak İçin Üzerine Gelip Silin"));
    // A product with Uts() is sent to its own window when that button can be used; otherwise the
    // ordinary pack list opens for it too.
    if (h->Stok()->Uts() && Button(QStringLiteral("btnUtsLotGiris"))->isEnabled()) {
        Button(QStringLiteral("btnUtsLotGiris"))->trigger();
        return;
    }
    const auto secim = TFRepoSecim::ExecuteAsSelector(
        QStringLiteral("TFStokSeriSec"), this,
        {{QStringLiteral("StokId"), h->Stok()->Id()}, {QStringLiteral("MaxSelectCount"), int(sinir)}});
    if (!secim || secim->Result() != FormResultCode::Ok)
        return;
    for (int seriId : secim->SelectedItems()) {
        TSeriMiad *s = receteService->GetSeriById(seriId);
        if (!s)
            continue;
        // The line is read anew for each pack, since adding the previous one has changed the
        // document and an older copy would write its state back.
        TStokHareketiDto dto;
        for (const auto &d : receteService->GetStokHareketleri())
            if (d->TransientId == satir)
                dto = *d;
        receteService->AddUpdateStokHareketi(dto, s->Barkod(), s->SeriNo(), s->PartiNo(), s->MiadTarihi(), true, s->Id(),
                                             false);
    }
    TahsilatYenile();
    Kaydet(false);
    SatirlariYukle(satir);
}

void TFRecete::SeriSil(int aRow)
{
    // The pack's row comes from the pack list, its line from the focus of the main grid; both ids
    // are needed. The right and the question about a printed receipt come before the delete, so a
    // refusal there leaves everything untouched.
    const QString satir = OdakSatir();
    const int tid = SeriHareketleri()->FindColumn(QStringLiteral("TransientId"));
    const QString seri = SeriHareketleri()->Value(aRow, tid).toString();
    if (satir.isEmpty() || seri.isEmpty())
        return;
    FSatis->YetkiKontrol(yatSil);
    YazdirilmisSoru();
    try {
        receteService->RefreshStokFisHareket();
        receteService->DeleteSeriMiadHareketiByTransientId(satir, seri);
    } catch (const ESeriAlreadyOutOfStock &e) {
        Tools::HareketinYeriniGoster(e);
        SatirlariYukle(satir);
        throw EAbort();
    } catch (...) {
        // Shown by the caller; the pack stays on the line.
        SatirlariYukle(satir);
        throw;
    }
    Kaydet(false);
    SatirlariYukle(satir);
}

void TFRecete::SerileriDosyadanAl(const QStringList &aSatirlar)
{
    const QString odak = OdakSatir();
    // Lines that can be read are placed and saved even when others fail. The failures are gathered
    // and shown together at the end, each as the line read, " : " and its reason, so that a bad
    // line does not hold up the rest.
    const QList<TSeriOkumaHatasi> hatalar = receteService->SerileriDosyadanAl(aSatirlar);
    TahsilatYenile();
    Kaydet(false);
    SatirlariYukle(odak);
    if (!hatalar.isEmpty()) {
        QStringList metin;
        for (const TSeriOkumaHatasi &h : hatalar)
            metin << h.Satir + QStringLiteral(" : ") + h.Sebep;
        Tools::MessageDialog(QStringLiteral("Uyarı"), metin.join(QStringLiteral("\r\n")));
    }
}

void TFRecete::SilinenSeriler()
{
    THasta *h = SeciliHasta();
    const auto sonuc = TFRepoHareket::Execute(
        QStringLiteral("TFSilinenSeriler"), this, -1, false, true,
        {{QStringLiteral("RecetePointer"), QVariant::fromValue(quintptr(receteService->Entity()))},
         {QStringLiteral("HastaId"), h ? h->Id() : -1}},
        fskModal);
    const QString karekod = sonuc ? sonuc->GetValue(QStringLiteral("Karekod")).toString() : QString();
    // The window returns its codes as one text. Splitting on runs of line ends and skipping empty
    // parts turns "A\r\nB\r\n" into A and B, which then take the same way as lines read from a
    // file.
    if (!karekod.isEmpty())
        SerileriDosyadanAl(karekod.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts));
}

void TFRecete::SeriBilgileriniDosyayaKaydet()
{
    auto *ozellik = kalmora::ui::TDevExpressGridProperties::GetGridProperties(MasterGrid());
    const QList<int> secili = ozellik ? ozellik->SelectedRecords() : QList<int>();
    // The records ticked in the grid count, not the focused row, so having the focus on a product
    // is not enough.
    if (secili.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Space tuşu ile ürün seçmelisiniz.!"));
        return;
    }
    QStringList satirlar;
    for (int r : secili) {
        const QString tid = FSatirlar->Value(r, fTransientId).toString();
        const QString satirBarkodu = FSatirlar->Value(r, fBarkod).toString();
        for (const auto &s : receteService->GetSeriMiadHareketleri(tid))
            satirlar << Tools::KarekodOlustur(s->Barkod.isEmpty() ? satirBarkodu : s->Barkod, s->SeriNo, s->PartiNo, s->MiadTarihi.toString(QStringLiteral("yyMMdd")),
                                              QStringLiteral("-"));
    }
    const QString yol = KareBarkodDosyasi();
    KareBarkodDosyasiYaz(yol, satirlar);
    Tools::MessageDialog(QStringLiteral("Bilgi"), QStringLiteral("Serileriniz başarıyla ") + yol
                                                      + QStringLiteral(" dosyaya kaydedildi!"));
    // With nobody at the screen the file is written but not opened.
    if (Tools::Interaction().IsAttended())
        QDesktopServices::openUrl(QUrl::fromLocalFile(yol));
}

void TFRecete::ReceteSeriBilgileri()
{
    QStringList satirlar;
    for (const auto &h : receteService->GetStokHareketleri())
        satirlar << h->TransientId;
    // The record is built in either case, but its address is handed over only when a patient is
    // chosen, so the report can tell a missing patient from one with blank fields. The institution
    // is taken from the text of the box and so works for a typed name too.
    const THasta *h = SeciliHasta();
    const TRaporHastaDto hasta = h ? TRaporHastaDto{h->Adi(), h->Soyadi(), h->TcKimlikNo()} : TRaporHastaDto{};
    const TRaporKurumDto kurum{ui->sbeKurumKartID->lineEdit()->text()};
    const QList<TRaporVeriSeti> veri =
        TSeriBilgileriRaporu::VeriSetleri(StokFisSeriBilgileri(*receteService, satirlar), h ? &hasta : nullptr, &kurum);
    PencereAraclari::RaporOnizle(this, veri,
                                 {{QStringLiteral("RaporBolumAdi"), TSeriBilgileriRaporu::Bolum()},
                                  {QStringLiteral("RaporTasarimAdi"), TSeriBilgileriRaporu::TasarimAdi()}});
}

void TFRecete::TarifEtiketi()
{
    const TRecete *r = receteService->Entity();
    if (!r || !Kayitli(QStringLiteral("TFUrunTarif")))
        return;
    TTarifEtiketiDto etiket;
    const THasta *hasta = r->Hasta();
    if (hasta)
        etiket.HastaAdSoyad = hasta->Adi() + QLatin1Char(' ') + hasta->Soyadi();
    if (const TDoktor *d = r->Doktor())
        etiket.DoktorAdSoyad = d->Adi() + QLatin1Char(' ') + d->Soyadi();
    for (const auto &h : receteService->GetStokHareketleri()) {
        // A line whose product can no longer be loaded gets no label, and the others are still
        // listed.
        TStok *stok = receteService->FindStokByIdRefreshed(h->StokId);
        if (!stok)
            continue;
        TTarifEtiketiIlacDto ilac;
        ilac.Selected = true;
        ilac.StokId = stok->Id();
        ilac.VademecumStokId = stok->VademecumId();
        ilac.UrunAdi = stok->UrunAdi();
        ilac.AlisTarih = r->AlisTarihi();
        ilac.BitisTarih = h->IlacBitimTarihi;
        ilac.Periyot = periyotAdi(h->Periyot);
        ilac.PeriyotTekrar = h->PeriyotSayisi;
        ilac.Doz = h->KullanimDozu;
        ilac.Tekrar = h->KullanimMiktar;
        ilac.Aciklama = stok->TarifAciklama();
        etiket.IlacList.push_back(ilac);
    }
    // The window receives the address of a local record. It has to stay modal: the record ends
    // with this method, and a window still open after that would read freed memory.
    TFRepoHareket::Execute(QStringLiteral("TFUrunTarif"), this, -1, false, false,
                           {{QStringLiteral("TarifEtiketiPointer"), quintptr(&etiket)},
                            {QStringLiteral("Language"), ui->cbxTarifEtiketDili->currentIndex()},
                            {QStringLiteral("PhoneNumber"),
                             hasta ? Tools::GetValidatedPhoneNumber(hasta->Gsm(), hasta->Gsm2()) : QString()}},
                           fskModal);
}

void TFRecete::SahisFaturasi()
{
    if (!Kayitli(QStringLiteral("TFResmiFatura")))
        return;
    // The lines as the retail sale hands them over.
    auto satirlar = PencereAraclari::ResmiFaturaSatirlari(receteService->GetStokHareketleri());
    const THasta *h = SeciliHasta();
    // This window is not modal and may stay open after the method returns. Its lines are therefore
    // moved into the parameters instead of being passed as a pointer to something local.
    TFRepoHareket::Execute(QStringLiteral("TFResmiFatura"), this, 0, false, false,
                           {{QStringLiteral("OwnerStokFisTipi"), int(sftReceteliSatis)},
                            {QStringLiteral("SelectedCariID"), h ? h->Id() : -1},
                            PencereAraclari::ResmiFaturaSatirParametresi(std::move(satirlar))},
                           fskNone);
}

void TFRecete::MajistralDozAyarla(int aSatir)
{
    // "Kullanım Dozu" is typed only for a magistral product.
    const TRecete *r = receteService->Entity();
    // The read-only mark belongs to the whole column while the rule is about one line, so it has
    // to follow the focused row. The call from SatirlariYukle covers the cases where no row change
    // is signalled. Row -1 locks the column.
    const bool yazilir = aSatir >= 0 && aSatir < FSatirlar->rowCount() && r && !r->SgkRecetesi() && !r->CetasGonderildi()
                         && FSatis->MajistralDozYazilir(FSatirlar->Value(aSatir, fTransientId).toString());
    FSatirlar->Column(fMajKullanimDozu).ReadOnly = !yazilir;
    FSatirlar->Column(fMajKullanimDozu).Focusable = yazilir;
}

void TFRecete::UlkeleriDoldur()
{
    // Filled once and kept: the header is shown again with each prescription, and a refill would
    // repeat the entries. The blank first entry with 0 is what BasliktanAktar reads as no country.
    if (ui->lcbUlke->count() > 0)
        return;
    ui->lcbUlke->addItem(QString(), 0);
    TUlkeService ulkeler(receteService->ObjectManager());
    for (TUlke *u : ulkeler.GetAll().OrderBy(QStringLiteral("Aciklama")).List())
        ui->lcbUlke->addItem(u->Aciklama(), u->Id());
}

// --- collection ------------------------------------------------------------------------------------

void TFRecete::TahsilatiOku()
{
    // Reads the amounts that are entered. Tutar and Odenecek are results of TahsilatHesapla;
    // TahsilatiGoster shows them, but they are not taken back from the boxes. An empty list of
    // card terminals gives -1.
    FTahsilat.RecKatilimElden = deger(ui->cedRecKatElden);
    FTahsilat.MuayeneKatilimElden = deger(ui->cedMuayneKatElden);
    FTahsilat.Iskonto = deger(ui->cedReceteIskontoTutari);
    FTahsilat.OncekiBorc = deger(ui->cedOdenecekGecmisBorc);
    FTahsilat.Nakit = deger(ui->cedNakitTahsilatTutari);
    FTahsilat.KrediKarti = deger(ui->cedKrediKartiylaTahsilatTutari);
    FTahsilat.Veresiye = deger(ui->cedVeresiyeTutari);
    FTahsilat.PosIndex = ui->cbxKrediKartiPos->count() > 0 ? ui->cbxKrediKartiPos->currentIndex() : -1;
    FTahsilat.Taksit = ui->sedKrediKartiTaksit->value();
    FTahsilat.Aciklama = ui->edtBorcDekontAciklama->text();
}

void TFRecete::TahsilatiGoster()
{
    // Kept and put back, because callers such as NewEntity and LoadEntity already hold the flag
    // true and go on filling boxes afterwards.
    const bool eski = skipAltToplamHesaplama;
    skipAltToplamHesaplama = true;
    ui->cedRecKatElden->SetValue(FTahsilat.RecKatilimElden);
    ui->cedMuayneKatElden->SetValue(FTahsilat.MuayeneKatilimElden);
    ui->cedReceteIskontoTutari->SetValue(FTahsilat.Iskonto);
    ui->cedOdenecekGecmisBorc->SetValue(FTahsilat.OncekiBorc);
    ui->cedReceteOdenecekTutar->SetValue(FTahsilat.Tutar);
    ui->cedHastaninOdeyecegiTutar->SetValue(FTahsilat.Odenecek);
    ui->cedNakitTahsilatTutari->SetValue(FTahsilat.Nakit);
    ui->cedKrediKartiylaTahsilatTutari->SetValue(FTahsilat.KrediKarti);
    ui->cedVeresiyeTutari->SetValue(FTahsilat.Veresiye);
    // An index outside the list leaves the chosen terminal as it is, for instance when the list
    // was not filled.
    if (FTahsilat.PosIndex >= 0 && FTahsilat.PosIndex < ui->cbxKrediKartiPos->count())
        ui->cbxKrediKartiPos->setCurrentIndex(FTahsilat.PosIndex);
    ui->sedKrediKartiTaksit->setValue(FTahsilat.Taksit);
    skipAltToplamHesaplama = eski;
}

void TFRecete::TahsilatYenile(TTahsilatAlani aDegisen)
{
    // This test is what stops a loop: showing the results sets boxes, their change signals lead
    // back here, and the call ends at once.
    if (skipAltToplamHesaplama || !receteService->Entity())
        return;
    skipAltToplamHesaplama = true;
    const auto geri = qScopeGuard([this] { skipAltToplamHesaplama = false; });
    // The calculation gets neither the institution nor the prescription type as an argument, so
    // both are put on the document first, where they would otherwise stay as they were at the last
    // save.
    receteService->Entity()->SetKurum(SeciliKurum());
    receteService->Entity()->SetReceteTuru(TReceteTuru(secim(ui->cbxReceteTuru)));
    // With no changed field named, the boxes are read here. A caller that names one must have
    // brought FTahsilat up to date itself, since its amounts are then used as they stand.
    if (aDegisen == TTahsilatAlani::Yok)
        TahsilatiOku();
    FSatis->TahsilatHesapla(FTahsilat, aDegisen);
    skipAltToplamHesaplama = false;
    TahsilatiGoster();
    AltToplamlariGoster();
}

void TFRecete::AltToplamlariGoster()
{
    const TRecete *r = receteService->Entity();
    if (!r || !FSatirlar->Active())
        return;
    // The sums shown are those of the last FisiHesapla or save; nothing is recalculated here apart
    // from one addition: a gross total of 100 and a price difference of 15 show 115.
    const bool eski = skipAltToplamHesaplama;
    skipAltToplamHesaplama = true;
    ui->cedEczIndirimTutari->SetValue(r->EczIskontoToplam());
    ui->cedIlacKatPayi->SetValue(r->IlacKatPayiToplam());
    ui->cedFiyatFarki->SetValue(r->FiyatFarkiToplam());
    ui->cedToplamTutar->SetValue(r->RecBrutToplam() + r->FiyatFarkiToplam());
    ui->cedOdenecekTutar->SetValue(r->OdenecekTutar());
    ui->cedRecKatMaas->SetValue(r->RecKatilimMaastan());
    ui->cedMuayneKatMaas->SetValue(r->MuayeneKatilimMaastan());
    ui->lblIts->setText(r->ItsBildirim().isEmpty() ? QStringLiteral("H") : QStringLiteral("E"));
    ui->lblSgk->setText(r->MedulaSonlandirma() ? QStringLiteral("E") : QStringLiteral("H"));
    skipAltToplamHesaplama = eski;
}

void TFRecete::OdemeButonu(TOdemeTuru aTur)
{
    // Read, redistribute, show: the payment button works on FTahsilat alone and saves nothing.
    // Reading first keeps amounts typed a moment ago, and the changed split reaches the document
    // with the next save.
    TahsilatiOku();
    TReceteSatisi::OdemeButonu(FTahsilat, aTur);
    TahsilatiGoster();
}

// --- save --------------------------------------------------------------------------------------------

void TFRecete::SaveEntity()
{
    // "Kaydet" and F2 tell that the prescription is stored; the saves after
    // each line change stay silent.
    if (Kaydet(false))
        notify(QStringLiteral("Reçete"), QStringLiteral("Reçete kaydedildi."), TNotification::SuccessRgb);
}

// Stores header, lines and collection, and with aFisYazdir also sees to the receipt. True means
// stored and shown again, with the lines reloaded; on false the caller has to refresh the grid
// itself. A failed receipt does not turn the result to false, because the sale is already stored
// by then.
bool TFRecete::Kaydet(bool aFisYazdir)
{
    // Marked as changed from the start and cleared near the end, so a save that fails or is given
    // up leaves the window asking about unsaved changes.
    InputControlManager()->SetModified(true);
    // An open cell edit is posted instead of saving. SatirKaydet then queues its own calculation
    // and save, so false here means that the save is still to come, not that it was refused.
    if (FSatirlar->IsEditing()) {
        FSatirlar->PostShown();
        return false;
    }
    TRecete *r = receteService->Entity();
    if (!r)
        return false;
    TahsilatiOku();
    // Taken before the save, which may rebuild the lines; the focus is put back through it at the
    // reload below.
    const QString odak = OdakSatir();
    BasliktanAktar();
    const TReceteHastaBilgisi hasta = HastaBilgisi();
    const int kullanici = ui->sbeKullanici->CurrentItemId();
    // The last argument lets the save ask for a patient when it needs one. Null tells it that the
    // user chose none. If the save returns false, nothing below runs: no receipt, no reload.
    if (!FSatis->Kaydet(FTahsilat, hasta, kullanici, [this]() -> THasta * {
            const auto s = TFRepoSecim::ExecuteAsSelector(QStringLiteral("TFHastaSec"), this);
            if (!s || s->Result() != FormResultCode::Ok || s->SelectedItems().isEmpty())
                return nullptr;
            return receteService->GetHastaByID(s->SelectedItems().first());
        }))
        return false;
    // Fetched again, so that what follows works on the document the service holds after the save.
    r = receteService->Entity();
    const TProgramParametreleri &pp = receteService->ProgramParametreleri();
    if (aFisYazdir && pp.UseOKCRecete && r->OkcState() != okcYazdirmaGerekmiyor) {
        if (OkcTools::OkcConnectedThisPc()) {
            // A receipt already printed is printed again only after a question, since the first
            // one has to be cancelled on the register itself.
            if (r->OkcState() != okcYazdirildi
                || Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                             QStringLiteral("Bu satış daha önce yazdırılmış. Yazarkasa üzerinden fiş iptal "
                                                            "yapmalısınız. Yinede yazdırma işlemine devam etmek istiyor musunuz?"),
                                             mbNo)) {
                std::unique_ptr<TOkcXmlDto> istek = receteService->TakipKoprusu().PrepareOkcXmlDto(r);
                const TOkcFisYazdirResponseDto cevap = OkcTools::KasayaYazdir(*istek);
                // The answer is stored by a second save: the new state, and the lines marked as
                // temporary unless the receipt was really printed.
                r->SetOkcState(cevap.OkcState);
                r->UpdateGeciciStokHareketleri(cevap.OkcState != okcYazdirildi);
                receteService->Save();
                if (cevap.OkcState == okcYazdirildi) {
                    notify(QStringLiteral("Fiş yazdırma başarılı."), cevap.ResponseMessage, TNotification::SuccessRgb);
                } else {
                    // The prescription's sale is stored; only its receipt is missing.
                    notify(QStringLiteral("Fiş yazdırma başarısız."), QStringLiteral("Satış kaydedildi, fiş yazdırılmadı."),
                           TNotification::ErrorRgb);
                    Tools::MessageDialog(QStringLiteral("Fiş yazdırma başarısız."), cevap.ResponseMessage);
                    OkcTools::TDepartmanListesi liste = OkcTools::KasaDepartmanlari();
                    if (!liste.empty() && Kayitli(QStringLiteral("TFOkcDepartmanListesi"))) {
                        // The window takes the list over.
                        auto *kopya = new OkcTools::TDepartmanListesi(std::move(liste));
                        PencereAc(QStringLiteral("TFOkcDepartmanListesi"),
                                  {{QStringLiteral("DepartmanListPointer"), QVariant::fromValue(quintptr(kopya))}});
                    }
                }
            }
        } else {
            // With the register on another computer the sale is put on hold, its lines become
            // temporary and an information slip is printed instead of a receipt.
            r->SetOkcState(okcBeklemede);
            r->UpdateGeciciStokHareketleri(true);
            receteService->Save();
            ReceteKomutlari::BilgiFisiYazdir(*r, ui->sbeHastaID->lineEdit()->text());
        }
    }
    ui->edtIslemNo->setText(r->IslemNo());
    SatirlariYukle(odak);
    HastaGoster(r->Hasta());
    // The patient may have been chosen or changed during the save, so the box is set from the
    // document.
    if (r->Hasta())
        ui->sbeHastaID->ShowItemId(r->Hasta()->Id());
    TahsilatYenile();
    // After the boxes have been refilled, so that the refill does not leave the window marked as
    // changed.
    InputControlManager()->SetModified(false);
    FinishSave(r->Id());
    BasligiAyarla();
    const bool salt = r->SgkRecetesi() || r->CetasRecetesi();
    ui->cedRecKatElden->setReadOnly(salt);
    ui->cedMuayneKatElden->setReadOnly(salt);
    if (pp.UseOKCRecete) {
        const bool burada = OkcTools::OkcConnectedThisPc();
        // The F2 button names what it will do: save when no receipt is needed, print when the
        // register is on this computer, put on hold when it is on another.
        ui->btnTahsilat->setText(r->OkcState() == okcYazdirmaGerekmiyor ? QStringLiteral("(F2) Kaydet")
                             : burada                               ? QStringLiteral("(F2) Fiş Yazdır")
                                                                    : QStringLiteral("(F2) Beklemeye At"));
    }
    // Once the receipt is printed the collection is locked, because the amounts on paper can no
    // longer follow a change.
    ui->gbxTahsilat->setEnabled(r->OkcState() != okcYazdirildi);
    return true;
}

void TFRecete::btnDeleteClick()
{
    RunUserAction([this] {
        // The id is taken before the delete, for the document may be gone afterwards. It is needed
        // when just the Cetas record was removed: the prescription itself still exists and is
        // loaded again.
        const int id = receteService->Entity() ? receteService->Entity()->Id() : 0;
        switch (FSatis->Sil()) {
        case ReceteKomutlari::TSilmeSonucu::Silindi: NewEntity(); break;
        case ReceteKomutlari::TSilmeSonucu::CetasKaydiKaldirildi: LoadEntity(id); break;
        case ReceteKomutlari::TSilmeSonucu::Vazgecildi: break;
        }
    });
}

void TFRecete::btnSelectClick()
{
    RunUserAction([this] {
        TKurum *k = SeciliKurum();
        const auto s = TFRepoSecim::ExecuteAsSelector(
            QStringLiteral("TFReceteSec"), this,
            {{QStringLiteral("MultiSelect"), true}, {QStringLiteral("SelectedKurumId"), k ? k->Id() : -1}});
        // Several may be ticked in the list, and the first one is opened. Id 0 or less is ignored.
        if (s && s->Result() == FormResultCode::Ok && !s->SelectedItems().isEmpty() && s->SelectedItems().first() > 0)
            LoadEntity(s->SelectedItems().first());
    });
}

void TFRecete::HandleFormKey(int &aKey)
{
    // The base window has the first say; a key it has used up arrives here as 0 and matches no
    // case. Each case sets the key to 0 before acting, so it counts as used even if the action
    // fails.
    TFRepoStokHareket::HandleFormKey(aKey);
    switch (aKey) {
    case Qt::Key_F2: aKey = 0; RunUserAction([this] { SaveEntity(); }); break;
    case Qt::Key_F4: aKey = 0; RunUserAction([this] { OdemeButonu(TOdemeTuru::KrediKarti); }); break;
    case Qt::Key_F5: aKey = 0; RunUserAction([this] { OdemeButonu(TOdemeTuru::Nakit); }); break;
    case Qt::Key_F7: aKey = 0; RunUserAction([this] { OdemeButonu(TOdemeTuru::Veresiye); }); break;
    case Qt::Key_F9:
        aKey = 0;
        // F9 goes through the button and so respects its being switched off, for instance when the
        // invoice window is not registered.
        if (QAction *a = Button(QStringLiteral("btnSahisFat")); a && a->isEnabled())
            a->trigger();
        break;
    case Qt::Key_F10:
        aKey = 0;
        RunUserAction([this] { ReceteArkasiYazdir(QStringLiteral("ReceteArkasiDokum")); });
        break;
    default: break;
    }
}

// --- tracking ---------------------------------------------------------------------------------------

void TFRecete::btnItsOnayClick()
{
    RunUserAction([this] { ItsBildir(false); });
}

void TFRecete::btnItsIptalClick()
{
    RunUserAction([this] { ItsBildir(true); });
}

void TFRecete::ItsBildir(bool aIptal)
{
    TRecete *r = receteService->Entity();
    if (!r || r->Id() <= 0) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("ITS'ye göderilecek kayıt bulunamadı"));
        return;
    }
    // From here on the packs and totals are refreshed on every way out, including a refusal or an
    // exception, since the report may already have changed some packs.
    const auto yenile = qScopeGuard([this] {
        SeriHareketleriniYenile();
        AltToplamlariGoster();
    });
    ProvizyonsuzKurum = TReceteService::ProvizyonsuzKurum(r->Kurum());
    const QString islem = aIptal ? QStringLiteral("İptal") : QStringLiteral("Onay");
    THasta *h = r->Hasta();
    if (!h)
        return;
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   h->Adi() + QLatin1Char(' ') + h->Soyadi() + QStringLiteral(",\r\nhastasına ait reçetenin İTS ")
                                       + islem + QStringLiteral(" işlemi yapılacaktır.\r\n\r\nONAYLIYOR MUSUNUZ ?"),
                                   mbYes))
        return;
    // A provision-free prescription is cancelled first, whatever its packs' state.
    if (!aIptal && ProvizyonsuzKurum)
        receteService->ReceteITSBildir(true, false);
    std::unique_ptr<TITSIslemleriDto> sonuc = receteService->ReceteITSBildir(aIptal, true);
    if (!sonuc)
        return;
    if (sonuc->OperationFailed) {
        // The outcomes are told apart in order: no contact with the service, then packs refused,
        // then success with a report number. An answer with neither errors nor a number changes
        // nothing on the prescription.
        notify(QStringLiteral("İTS İletişim Hatası"), sonuc->ExceptionMsg, TNotification::ErrorRgb);
    } else if (sonuc->ErrorCount > 0) {
        ItsSonucunuGoster(*sonuc);
    } else if (!sonuc->ITSBildirimID.isEmpty()) {
        // A cancellation stores an empty number. AltToplamlariGoster, run by the guard, then shows
        // "H" again, while an approval shows "E".
        receteService->UpdateReceteItsOnay(aIptal ? QString() : sonuc->ITSBildirimID);
        notify(QStringLiteral("İTS ") + islem + QStringLiteral(" Bildirimi Başarılı!"), QString(), TNotification::SuccessRgb);
    }
}

void TFRecete::UtsBildir(bool aIptal)
{
    try {
        std::unique_ptr<TUTSIslemleriDto> dto = receteService->TakipKoprusu().GetUtsIslemleriDto(aIptal);
        receteService->UtsBildir(*dto, aIptal);
        for (const auto &item : dto->SeriItemsDtoList) {
            // A pack without an answer is passed over, and for the others the first message alone
            // is shown. Its type sets both the word and the colour.
            if (!item->ResultDto || item->ResultDto->MSJList.empty())
                continue;
            const TMSJ &m = *item->ResultDto->MSJList.front();
            notify(QStringLiteral("UTS ") + (m.TIP == mtUtsHata ? QStringLiteral("HATA") : m.TIP == mtUtsUyari ? QStringLiteral("UYARI") : QStringLiteral("BILGI")),
                   m.MET,
                   m.TIP == mtUtsHata ? TNotification::ErrorRgb : m.TIP == mtUtsUyari ? TNotification::WarningRgb : TNotification::InfoRgb);
        }
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        // An error ends in a notice and not in an exception, so the packs and totals below are
        // still refreshed after a report that stopped halfway. An EAbort is passed on and skips
        // them.
        notify(QStringLiteral("UTS Hata"), e.Message(), TNotification::ErrorRgb);
    }
    SeriHareketleriniYenile();
    AltToplamlariGoster();
}

// --- print-outs and side commands --------------------------------------------------------------

void TFRecete::ReceteArkasiYazdir(const QString &aTasarim)
{
    // Nothing is touched unless the preview window exists and the Cetas print is agreed to; the
    // header is written to the document only after that.
    TRecete *r = receteService->Entity();
    if (!r || !Kayitli(QStringLiteral("TFRaporOnizleme")) || !CetasDokumOnayi())
        return;
    // The back prints what the header shows (the transaction number of a
    // provision-free institution or one typed in), saved yet or not.
    BasliktanAktar();
    const TRDOK_UstBilgilerDto ust = RecDokumTools::UstBilgiGetir(receteService->EczaneParametreleri(), r);
    std::vector<TRArkasi_ReceteItemDto> receteler;
    std::vector<TRArkasi_ReceteSeriItemDto> seriler;
    RecDokumTools::ReceteArkasiDokum(*receteService, r, receteler, seriler);
    const auto alan = [](const char *aAd, QMetaType::Type aTip) { return TRaporVeriAlani{QString::fromLatin1(aAd), aTip, 0}; };
    // Fields and values are matched by position: the ten names and the ten values must keep the
    // same order, and so must the twenty of the list below.
    TRaporVeriSeti ustBilgi{QStringLiteral("Üst Bilgiler"),
                            {alan("EczaciAdiSoyadi", QMetaType::QString), alan("EczaneAdi", QMetaType::QString),
                             alan("EczaneVergiDairesiNo", QMetaType::QString), alan("GlnNo", QMetaType::QString),
                             alan("Adres1", QMetaType::QString), alan("Adres2", QMetaType::QString),
                             alan("Sehir", QMetaType::QString), alan("Ilce", QMetaType::QString),
                             alan("Kurumu", QMetaType::QString), alan("SicilNo", QMetaType::QString)},
                            {{ust.EczaciAdiSoyadi, ust.EczaneAdi, ust.EczaneVergiDairesiNo, ust.GlnNo, ust.Adres1,
                              ust.Adres2, ust.Sehir, ust.Ilce, ust.Kurumu, ust.SicilNo}}};
    TRaporVeriSeti liste{QStringLiteral("Reçete Listesi"),
                         {alan("ReceteId", QMetaType::Int), alan("IslemNo", QMetaType::QString),
                          alan("TCKimlikNo", QMetaType::QString), alan("HastaAdi", QMetaType::QString),
                          alan("HastaSAdi", QMetaType::QString), alan("KurumAdi", QMetaType::QString),
                          alan("DefterNo", QMetaType::Int), alan("ReceteTarihi", QMetaType::QDateTime),
                          alan("ReceteBrutToplam", QMetaType::Double), alan("ReceteTutari", QMetaType::Double),
                          alan("OdenecekTutar", QMetaType::Double), alan("FiyatFarki", QMetaType::Double),
                          alan("IlacKatPayiToplam", QMetaType::Double), alan("Har_UrunAdi", QMetaType::QString),
                          alan("Har_Miktar", QMetaType::Double), alan("Har_Fiyat", QMetaType::Double),
                          alan("Har_KurumFiyati", QMetaType::Double), alan("Har_Tutar", QMetaType::Double),
                          alan("Har_FiyatFarki", QMetaType::Double), alan("ITSBildirim", QMetaType::QString)},
                         {}};
    for (const TRArkasi_ReceteItemDto &d : receteler)
        liste.Satirlar << QVariantList{d.ReceteId,      d.IslemNo,          d.TCKimlikNo,     d.HastaAdi,
                                       d.HastaSAdi,     d.KurumAdi,         d.DefterNo,       d.ReceteTarihi,
                                       d.ReceteBrutToplam, d.ReceteTutari,  d.OdenecekTutar,  d.FiyatFarki,
                                       d.IlacKatPayiToplam, d.Har_UrunAdi,  d.Har_Miktar,     d.Har_Fiyat,
                                       d.Har_KurumFiyati, d.Har_Tutar,      d.Har_FiyatFarki, d.ITSBildirim};
    TRaporVeriSeti seriListesi{QStringLiteral("Seri Listesi"),
                               {alan("UrunAdi", QMetaType::QString), alan("SeriKarekod", QMetaType::QString),
                                alan("Sonlandirma", QMetaType::QString)},
                               {}};
    for (const TRArkasi_ReceteSeriItemDto &s : seriler)
        seriListesi.Satirlar << QVariantList{s.UrunAdi, s.SeriKarekod, s.Sonlandirma};
    const QList<TRaporVeriSeti> veri{ustBilgi, liste, seriListesi};
    // The data sets are passed by address and live in this method. That works because PencereAc
    // opens the window modally and comes back after it closes.
    PencereAc(QStringLiteral("TFRaporOnizleme"),
              {{QStringLiteral("RaporBolumAdi"), QStringLiteral("TRecete.ReceteArkasiDokum")},
               {QStringLiteral("RaporTasarimAdi"), aTasarim},
               {QStringLiteral("DatasetsPointer"), QVariant::fromValue(quintptr(&veri))}});
}

void TFRecete::BorcIlac()
{
    THasta *h = SeciliHasta();
    if (!h) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Seçili Hasta Bulunamadı"));
        return;
    }
    THasta *getirilen = nullptr;
    const QDateTime alis = receteService->Entity()->AlisTarihi();
    // When this returns true the owed drugs have changed the prescription, which is then
    // recalculated, saved and reloaded. Otherwise the window of owed drugs opens, for the patient
    // handed back in getirilen if there is one, else for the chosen patient.
    if (receteService->HastaBorcIlacKontrol(h, getirilen, alis)) {
        TahsilatYenile();
        Kaydet(false);
        SatirlariYukle(OdakSatir());
    } else if (Kayitli(QStringLiteral("TFBorcIlac"))) {
        const int hastaId = getirilen ? getirilen->Id() : h->Id();
        const auto sonuc = TFRepoHareket::Execute(QStringLiteral("TFBorcIlac"), this, -1, false, true,
                                                  {{QStringLiteral("HastaID"), hastaId}}, fskModal);
        if (sonuc)
            receteService->RefreshBorcIlac(sonuc->GetValue(QStringLiteral("HastaID"), hastaId).toInt());
    }
    HastaGoster(SeciliHasta());
}

void TFRecete::Bakiye()
{
    THasta *h = SeciliHasta();
    if (!h)
        return;
    // A family member's account is kept on the card of the family head, so that card is opened.
    // The patient is shown again afterwards, because payments entered there change the balance and
    // with it the blinking.
    THasta *kart = h->AileReisi() ? h->AileReisi() : h;
    PencereAc(QStringLiteral("TFCariHareketIslemleri"), {{QStringLiteral("InitialCariId"), kart->Id()}});
    HastaGoster(h);
}

void TFRecete::HastaButonlariniYenile()
{
    FBorcIlacTag = 0;
    THasta *h = SeciliHasta();
    auto *borc = findChild<QPushButton *>(QStringLiteral("btnBorcIlac"));
    auto *bakiye = findChild<QPushButton *>(QStringLiteral("btnBakiye"));
    if (borc)
        borc->setEnabled(h && !ui->chkCetasRecetesi->isChecked()); // a prisoner's owed drugs are not taken over
    if (bakiye)
        bakiye->setEnabled(h);
    const bool hastaVar = h || !ui->sbeHastaID->currentText().trimmed().isEmpty();
    // Lines can be worked on once a patient is chosen or at least named. A prescription that
    // already has lines stays usable without one.
    MasterGrid()->setEnabled(hastaVar || FSatirlar->rowCount() > 0);
    if (h) {
        QList<int> urunler;
        // Unless owed drugs outside the prescription also count, the search is limited to the
        // products on its lines. With no lines there is then nothing to look for; an empty list is
        // passed on only when the setting asks for any owed drug.
        if (!receteService->EczaneParametreleri().ReceteDisiBorcIlacUyar) {
            for (const auto &s : receteService->GetStokHareketleri())
                urunler << s->StokId;
        }
        if ((receteService->EczaneParametreleri().ReceteDisiBorcIlacUyar || !urunler.isEmpty())
            && FSatis->AileBorcIlaciVar(h, urunler))
            FBorcIlacTag = 1;
        // The balance shown for the patient (its family head's).
        if (deger(ui->cedGuncelBorc) > 0)
            FBorcIlacTag = FBorcIlacTag == 1 ? 3 : 2;
    }
    // The timer may have stopped in its red half, so a button that no longer blinks is set back to
    // plain here.
    if (borc && FBorcIlacTag != 1 && FBorcIlacTag != 3)
        borc->setStyleSheet(QString());
    if (bakiye && FBorcIlacTag != 2 && FBorcIlacTag != 3)
        bakiye->setStyleSheet(QString());
    if (FBorcIlacTag != 0)
        tmrBorcIlac->start();
    else
        tmrBorcIlac->stop();
}

int TFRecete::BorcIlacYanipSonme() const
{
    return tmrBorcIlac->isActive() ? FBorcIlacTag : 0;
}

bool TFRecete::OneriYanipSoner() const
{
    return tmrUrunOneri->isActive();
}

void TFRecete::OneriIste(TStok *aStok)
{
    // The request is a function that may not be set; then no suggestions are asked for and nothing
    // blinks.
    const UrunOneri::TIstek &istek = *UrunOneri::Istek;
    if (!istek || !aStok)
        return;
    // The answer reaches this window only while it lives.
    std::weak_ptr<bool> canli = FCanli;
    QPointer<TFRecete> pencere(this);
    istek(aStok->VademecumId(), aStok->Barkod1(), [canli, pencere](const UrunOneri::TCevap &aCevap) {
        if (canli.expired() || !pencere)
            return;
        if (aCevap.Hatali() || aCevap.Oneriler.isEmpty())
            return;
        // Added to what is there, so the suggestions for several products gather until NewEntity
        // clears them. Unless the pharmacy has chosen to open them by hand, the window opens by
        // itself as soon as an answer with suggestions comes in.
        pencere->FOneriList << aCevap.Oneriler;
        pencere->tmrUrunOneri->start();
        if (!pencere->receteService->EczaneParametreleri().VademecumOneriManuel)
            if (QAction *a = pencere->Button(QStringLiteral("btnVademecumOneri")); a && a->isEnabled())
                a->trigger();
    });
}

bool TFRecete::Kayitli(const QString &aSinif) const
{
    return TWindowRegistry::Instance().IsRegistered(aSinif);
}

// Opens a registered window modally and returns when it is closed, which callers rely on when they
// pass addresses of local data. An unregistered class is passed over silently. aLoadId above 0
// names the document an entity window is to load.
void TFRecete::PencereAc(const QString &aSinif, const TFormParameters &aParametreler, int aLoadId)
{
    if (!Kayitli(aSinif))
        return;
    std::unique_ptr<QWidget> pencere = TWindowRegistry::Instance().Create(aSinif, this, aParametreler);
    // Ownership moves from the first pointer to the one given to Execute, so release comes before
    // the new one is made and there is a single owner at any time. A widget that is no TFRepoForm
    // is not shown and is deleted on return.
    if (auto *form = qobject_cast<TFRepoForm *>(pencere.get())) {
        pencere.release();
        if (auto *belge = qobject_cast<TFRepoEntityForm *>(form); belge && aLoadId > 0)
            belge->setProperty("LoadEntityId", aLoadId);
        TFRepoForm::Execute(std::unique_ptr<TFRepoForm>(form), fskModal);
    }
}
