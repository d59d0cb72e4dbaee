/*
 * Runs a counter sale: scanned codes, picked products, file rows and suggestions become lines of
 * one document held by the invoice service, while the grid and the payment boxes only show it. A
 * change goes to the service first and is then stored through SatisiKaydet, which reloads the
 * grid; the methods that changed lines reload it themselves when that returns false. The grid's
 * row source calls back into the window for posts and deletes, so the reloads that follow are
 * queued. SkipAltToplamHesaplama keeps values written by code from starting a payment calculation.
 * NewEntity or LoadEntity must have given the service a document first.
 */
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
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include <QMenu>
#include <QTimer>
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
#include <QSplitter>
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

using kalmora::ui::TGridColumn;
using kalmora::ui::TGridField;
using kalmora::ui::TGridModel;
using kalmora::ui::TMemoryRowSource;
using kalmora::ui::TNorvik_cxGrid;
using namespace PerakendeSatisOrtak;

namespace {

// Position is the only link between a value and its column. The order has to match the name list
// in TPerakendeSatirlari and the field indexes such as fMiktar: Miktar is seventh here and seventh
// there. A field inserted in one place only would put the values after it under the wrong
// captions.
QVariantList SatirDegerleri(const TStokHareketiDto &h)
{
    return {h.TransientId, h.Id,        h.StokId,        h.Barkod,   h.UrunAdi,       h.KdvOrani,
            h.Miktar,      h.BrutFiyat, h.IndirimliFiyat, h.Tutar,   h.Iskonto1,      h.IskontoTutar1,
            h.IlacBitimTarihi, h.StokBakiye};
}

// The sale's lines, read from the document; a post or delete goes to the window.
class TPerakendeSatirlari : public TMemoryRowSource {
public:
    explicit TPerakendeSatirlari(TFPerakendeSatis &aForm)
        : TMemoryRowSource(FieldsNamed({QStringLiteral("TransientId"), QStringLiteral("Id"), QStringLiteral("StokId"),
                                        QStringLiteral("Barkod"), QStringLiteral("UrunAdi"), QStringLiteral("KdvOrani"),
                                        QStringLiteral("Miktar"), QStringLiteral("BrutFiyat"),
                                        QStringLiteral("IndirimliFiyat"), QStringLiteral("Tutar"),
                                        QStringLiteral("Iskonto1"), QStringLiteral("IskontoTutar1"),
                                        QStringLiteral("IlacBitimTarihi"), QStringLiteral("StokBakiye")})),
          FForm(aForm)
    {
    }
    void Reopen(int aFirst) override
    {
        // The rows are rebuilt from the document on each open or refresh, so nothing kept in the
        // grid survives that the service does not hold. Without a document the list is simply
        // empty.
        FRows.clear();
        if (FForm.Service().Entity())
            for (const auto &h : FForm.Service().GetStokHareketleriWithBakiye())
                FRows << SatirDegerleri(*h);
        TMemoryRowSource::Reopen(aFirst);
    }
    QVariantList Post(int aRow, const QVariantList &aValues) override
    {
        // The row as last loaded travels with the typed one because the service is given both. A
        // row past the loaded ones has an empty old list, which SatirKaydet reads as zeros and an
        // invalid date.
        const QVariantList eski = aRow < FRows.size() ? FRows.at(aRow) : QVariantList();
        const QVariantList yeni = FForm.SatirKaydet(aRow, eski, aValues);
        // The row keeps what SatirKaydet returned, not what was typed, so prices and totals the
        // service worked out show at once.
        return TMemoryRowSource::Post(aRow, yeni);
    }
    // Nothing is returned here, so a refusal can only arrive as an exception. SatirSil repeats the
    // check for itself.
    void CheckDelete(int) override { FForm.SatirSilYetkisi(); }
    void Delete(int aRow) override
    {
        // The document comes first: when SatirSil throws, the base Delete below is not reached and
        // the row stays in the grid as the line stays in the sale.
        FForm.SatirSil(FRows.value(aRow).value(fTransientId).toString());
        TMemoryRowSource::Delete(aRow);
    }

private:
    // A plain reference: the source must not be read once the window is being taken apart, which
    // is why the destructor closes the model.
    TFPerakendeSatis &FForm;
};

// Uses the default locale's separators: under a Turkish locale 1234.5 becomes "1.234,50".
QString TutarMetni(double v) { return QLocale().toString(Tools::RoundDecimal(v, 2), 'f', 2); }

} // namespace

TFPerakendeSatis::TFPerakendeSatis(QWidget *aOwner)
    : TFRepoStokHareket(aOwner), faturaService(std::make_unique<TPerakendeSatisService>()),
      FCariBaseService(std::make_unique<TCariBaseService>()), ui(std::make_unique<Ui>())
{
    setObjectName(QStringLiteral("FPerakendeSatis"));
    setWindowTitle(QStringLiteral("Perakende Satış"));
    SetFisTipi(sftPerakendeSatis);
    faturaService->IncrementFisNoIfExist = true;
    // The base gets a bare pointer while this window keeps ownership. Members of the derived class
    // are destroyed before the base destructor runs, so the base must not use the service there.
    SetStokFisService(faturaService.get());
    BuildHeader();
    BuildPayment();
    BuildButtons();
    // The packs of the focused line beside the lines, not under them: the
    // lines keep the window's height.
    if (auto *ayirac = findChild<QSplitter *>(QStringLiteral("splMain"))) {
        ayirac->setOrientation(Qt::Horizontal);
        // Spare width is shared about three to one: of 400 extra pixels, roughly 300 go to the
        // first pane and 100 to the second.
        ayirac->setStretchFactor(0, 3);
        ayirac->setStretchFactor(1, 1);
    }

    FSatirlar = new TGridModel(this);
    // The model is attached while still closed; the first HareketleriYukle opens it with its row
    // source.
    MasterGrid()->SetDataSource(FSatirlar);
    kalmora::ui::TDevExpressGridProperties::Prepare(MasterGrid(), false, false, true, true, false, false, false, true);
    connect(MasterGrid(), &TNorvik_cxGrid::FocusedRowChanged, this, [this](int) {
        StokBilgileriniGoster();
        SatirKurallari();
    });
    // The serial rows are worked on only while no line is being edited.
    connect(FSatirlar, &TGridModel::StateChanged, this, [this](kalmora::ui::TDataSetState aState) {
        if (QWidget *seri = findChild<QWidget *>(QStringLiteral("pnlSeri")))
            seri->setEnabled(aState == kalmora::ui::TDataSetState::dsBrowse);
    });
}

QGroupBox *TFPerakendeSatis::KrediKartiGrubu() const
{
    return ui->gbxKrediKarti;
}

QGroupBox *TFPerakendeSatis::DovizGrubu() const
{
    return ui->gbxDoviz;
}

TFPerakendeSatis::~TFPerakendeSatis()
{
    // The grid is detached before the model closes, so closing cannot send focus changes back into
    // a window being destroyed. The model is a child object that lives until the base destructor,
    // after faturaService is gone, so it is closed here while its source can still reach the
    // service.
    MasterGrid()->SetDataSource(nullptr);
    if (FSatirlar)
        FSatirlar->Close();
}

void TFPerakendeSatis::showEvent(QShowEvent *aEvent)
{
    TFRepoStokHareket::showEvent(aEvent);
    // What follows is done at the first show only; a window hidden and shown again keeps the state
    // it had.
    if (FGosterildi)
        return;
    FGosterildi = true;
    // A button is enabled only when the window class it opens is registered, so a build without
    // that window shows the button greyed instead of failing on the click.
    const TWindowRegistry &kayit = TWindowRegistry::Instance();
    Button(QStringLiteral("btnVademecumEtkilesim"))->setEnabled(kayit.IsRegistered(QStringLiteral("TFVademecumEtkilesim")));
    Button(QStringLiteral("btnOzelReceteyeGonder"))->setEnabled(kayit.IsRegistered(QStringLiteral("TFOzelRecete")));
    ui->btnHeaderRRSorgu->setEnabled(bool(*RenkliReceteSorgusu));
    Button(QStringLiteral("btnTarifEtiketi"))->setEnabled(kayit.IsRegistered(QStringLiteral("TFUrunTarif")));
    Button(QStringLiteral("btnVademecumOneri"))
        ->setEnabled(bool(*UrunOneri::Istek) && kayit.IsRegistered(QStringLiteral("TFVademecumStokOneri")));
    ui->cbxTarifEtiketDili->setEnabled(kayit.IsRegistered(QStringLiteral("TFUrunTarif")));
    Button(QStringLiteral("btnSahFat"))->setEnabled(kayit.IsRegistered(QStringLiteral("TFResmiFatura")));
    Button(QStringLiteral("btnUtsLotGiris"))->setEnabled(kayit.IsRegistered(QStringLiteral("TFTopluUtsCikis")));
    const bool ilacBilgisi = IlacBilgisi::SorguVar() && kayit.IsRegistered(QStringLiteral("TFVademecumIlacBilgi"));
    for (const char *ad : {"btnVdSut", "btnVdEnd", "btnVdUyari", "btnVdDoz", "btnVdEsdeger"})
        findChild<QPushButton *>(QString::fromLatin1(ad))->setEnabled(ilacBilgisi);
    findChild<QPushButton *>(QStringLiteral("btnVdEtkilesim"))->setEnabled(kayit.IsRegistered(QStringLiteral("TFVademecumEtkilesim")));
    // A drug-information button that is off says why.
    for (const char *ad : {"btnVademecumEtkilesim", "btnVademecumOneri", "btnTarifEtiketi"})
        if (QAction *a = Button(QString::fromLatin1(ad)))
            a->setToolTip(a->isEnabled() ? QString() : IlacBilgisi::KapaliNedeni());
    // The hints are read off the enabled state, so these loops have to stay below the lines that
    // set it.
    for (const char *ad : {"btnVdSut", "btnVdEnd", "btnVdUyari", "btnVdDoz", "btnVdEsdeger", "btnVdEtkilesim"})
        if (QPushButton *b = findChild<QPushButton *>(QString::fromLatin1(ad)))
            b->setToolTip(b->isEnabled() ? QString() : IlacBilgisi::KapaliNedeni());
    Button(QStringLiteral("btnSeriIlaclarinSeriBilgileriRaporu"))->setEnabled(kayit.IsRegistered(QStringLiteral("TFRaporOnizleme")));
    // btnUtsLotGiris passes two separate tests: it is visible only when UTS is ready, and enabled
    // only when its window is registered.
    const bool uts = TDM::IsUtsReadyToUse();
    for (const char *ad : {"btnUtsBildir", "btnUtsVermeIptalBildir", "btnUtsLotGiris"})
        Button(QString::fromLatin1(ad))->setVisible(uts);
    // The pharmacy's discount to the public payer, for the patient's share.
    EczIndOran = 0;
    if (const TEczaneParametreleri *ep = TAppManager::GetInstance().EczaneParametreleri()) {
        // The rate comes from the default institution card when everything is transferred to one
        // institution and that card is set; otherwise from the institution found under code "1".
        // When neither is found it stays at the 0 set above, so a missing card means no discount
        // and not an error.
        if (ep->MedulaBirKurumaAktar && ep->DefGSSKurumKart) {
            EczIndOran = ep->DefGSSKurumKart->IlacKurumaIndirim();
        } else {
            TKurumService kurumlar(faturaService->ObjectManager());
            if (const TKurum *k = kurumlar.GetKurumBySaymanlik(QStringLiteral("1")))
                EczIndOran = k->IlacKurumaIndirim();
        }
        if (auto *yeri = findChild<QLabel *>(QStringLiteral("Yeri")))
            if (auto *f = qobject_cast<QFormLayout *>(yeri->parentWidget()->layout())) {
                // Hides the whole form row, the label together with its field, when shelf tracking
                // is off.
                f->setRowVisible(yeri, ep->RafTakip);
            }
    }
    Button(QStringLiteral("btnBilgiFisi"))->setEnabled(kayit.IsRegistered(QStringLiteral("TFRaporOnizleme")));
    Button(QStringLiteral("btnPrint"))->setEnabled(kayit.IsRegistered(QStringLiteral("TFRaporOnizleme")));
    const TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleri();
    Button(QStringLiteral("btnQRCodeReader"))->setVisible(p && p->UseOKCPerakende);
    ui->chkGuncelBorcOdensin->setEnabled(!(p && p->UseOKCPerakende));
    PosListesiniDoldur();
    OkcModunuAyarla();
    ui->edtBarkod->setFocus();
}

// Settles the F2 caption, the title and the payment box in layers, later tests overriding earlier
// ones: plain defaults, then the register setting, then the state of the loaded sale. With the
// register in use but connected to another PC, F2 reads "Beklemeye At" and the payment box is off,
// since the money is not taken here. It has to run again whenever the document or its register
// state changes, as NewEntity, LoadEntity and SatisiKaydet do.
void TFPerakendeSatis::OkcModunuAyarla()
{
    const TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleri();
    bool odemeAcik = true;
    QString kaydet = QStringLiteral("(F2) Kaydet");
    setWindowTitle(QStringLiteral("Perakende Satış"));
    if (p && p->UseOKCPerakende) {
        bool burada = false;
        try {
            burada = OkcTools::OkcConnectedThisPc();
        } catch (const Exception &e) {
            // When the register cannot be asked, the user is told and this PC counts as one
            // without it, because burada is still false.
            Tools::MessageDialog(QStringLiteral("Uyarı"), e.Message());
        }
        if (burada) {
            kaydet = QStringLiteral("(F2) Fiş Yazdır");
        } else {
            kaydet = QStringLiteral("(F2) Beklemeye At");
            odemeAcik = false;
            setWindowTitle(QStringLiteral("Geçici Perakende Satış"));
        }
    }
    TFatura *fis = faturaService->Entity();
    if (fis && fis->OkcState() == okcYazdirmaGerekmiyor)
        kaydet = QStringLiteral("(F2) Kaydet");
    // Once the slip is printed its payment can no longer be altered, whatever the register setting
    // says.
    if (fis && fis->OkcState() == okcYazdirildi)
        odemeAcik = false;
    ui->gbxOdeme->setEnabled(odemeAcik);
    ui->btnSaveFatura->setText(kaydet);
}

void TFPerakendeSatis::NewEntity()
{
    FOneriList.clear();
    // The timer is tested for null because it may not have been created yet; a waiting suggestion
    // belongs to the previous sale and is dropped with its list.
    if (tmrUrunOneri) {
        tmrUrunOneri->stop();
        if (QAction *a = Button(QStringLiteral("btnVademecumOneri")))
            a->setIconText(QStringLiteral("Ürün Öneri"));
    }
    // The new document has to exist before the lines below, which read its date and account.
    faturaService->YeniSatis();
    ui->dedTarih->SetDate(faturaService->Entity()->Tarih().date());
    CariAta(faturaService->Entity()->Cari());
    ui->edtBorcDekontAciklama->clear();
    HareketleriYukle();
    OdemeAlanlariniTemizle();
    FSonGosterilenStok = 0;
    StokBilgileriniGoster();
    OkcModunuAyarla();
    // Filling the boxes by code must not count as the user's change, since Gezin refuses to leave
    // a modified sale. So the flag is cleared after the filling and before the handed-over
    // barcodes, which are real input.
    InputControlManager()->SetModified(false);
    BarkodListesiniIsle();
    // The account given at opening is used for the first sale only: the id is zeroed even when no
    // account is found for it, so the next sale starts with the account the service gives.
    if (FInitialCariId > 0) {
        if (TCariBase *c = faturaService->ObjectManager().Find<TCariBase>(FInitialCariId))
            CariAta(c);
        FInitialCariId = 0;
    }
    ui->edtBarkod->setFocus();
}

void TFPerakendeSatis::LoadEntity(int aId)
{
    SkipAltToplamHesaplama = true;
    faturaService->Load(aId);
    TFatura *fis = faturaService->Entity();
    if (!fis)
        throw Exception(QStringLiteral("Satış bulunamadı"));
    ui->dedTarih->SetDate(fis->Tarih().date());
    CariAta(fis->Cari());
    FOdeme = faturaService->KayitliOdeme();
    if (!FOdeme.TahsilatAciklamasi.isEmpty())
        ui->edtBorcDekontAciklama->setText(FOdeme.TahsilatAciklamasi);
    // Has to come after CariAta, which sets the past-debt box to zero; this puts the stored amount
    // back into it.
    OdemeyiGoster();
    HareketleriYukle();
    InputControlManager()->SetModified(false);
    SkipAltToplamHesaplama = false;
    OkcModunuAyarla();
}

bool TFPerakendeSatis::CariPerakendeMi() const { return faturaService->PerakendeCarisiMi(faturaService->Entity()->Cari()); }

void TFPerakendeSatis::CariAta(TCariBase *aCari)
{
    if (faturaService->Entity())
        faturaService->Entity()->SetCari(aCari);
    // The earlier value is kept and restored, not simply set to false: LoadEntity calls this with
    // the flag already on, and switching it off halfway would let the remaining steps start
    // calculations on a half-loaded sale.
    const bool eski = SkipAltToplamHesaplama;
    SkipAltToplamHesaplama = true;
    if (aCari) {
        ui->sbeCari->ShowItemId(aCari->Id());
        // When the lookup shows no text for the id, the name is written into the box directly so
        // the header is not left blank.
        if (ui->sbeCari->CurrentItemText().isEmpty())
            ui->sbeCari->setEditText(TPerakendeSatisService::CariAdi(aCari));
    }
    ui->cedGuncelBorc->SetValue(faturaService->GuncelBorc(aCari));
    // An amount chosen for the previous account's debt must not be carried over to the new one.
    ui->chkGuncelBorcOdensin->setChecked(false);
    ui->cedOdenecekGecmisBorc->SetValue(0.0);
    SkipAltToplamHesaplama = eski;
    // "Bitiş Tarihi" is typed only for an account other than the retail customer's.
    if (FSatirlar && FSatirlar->Active()) {
        // No account counts as a retail sale. The columns can be reached only while the model is
        // open; before that, HareketleriYukle applies the same rule when it opens it.
        const bool perakende = !aCari || faturaService->PerakendeCarisiMi(aCari);
        FSatirlar->Column(fIlacBitimTarihi).ReadOnly = perakende;
        FSatirlar->Column(fIlacBitimTarihi).Focusable = !perakende;
        MasterGrid()->ApplyColumnProperties();
    }
}

// Reloads the grid from the document and puts the focus back by TransientId, not by row number,
// because lines may have been added or removed meanwhile and an unsaved line has no database id to
// go by.
void TFPerakendeSatis::HareketleriYukle(const QString &aTransientId)
{
    // The first call creates the row source; later ones keep it and only make it read the document
    // again.
    if (!FSatirlar->Active())
        FSatirlar->Open(std::make_unique<TPerakendeSatirlari>(*this));
    else
        FSatirlar->Refresh();
    static const std::pair<int, const char *> basliklar[] = {
        {fBarkod, "Barkodu"},        {fUrunAdi, "Ürün Adı"},   {fKdvOrani, "Kdv"},
        {fMiktar, "Miktar"},         {fBrutFiyat, "Fiyat"},    {fIndirimliFiyat, "İnd. Fiyat"},
        {fTutar, "Tutar"},           {fIskonto1, "(%) İsk. Oranı"}, {fIskontoTutar1, "İsk. Tutarı"},
        {fIlacBitimTarihi, "Bitiş Tarihi"}, {fStokBakiye, "Mevcut"}};
    for (const auto &[alan, baslik] : basliklar)
        FSatirlar->Column(alan).Caption = QString::fromUtf8(baslik);
    // These fields are hidden, not left out: the id search below, the post and the delete all read
    // TransientId from the row.
    for (int alan : {int(fTransientId), int(fId), int(fStokId)})
        FSatirlar->Column(alan).Visible = false;
    // The end of use is given for the sales on a patient's or other account.
    const bool perakende = !faturaService->Entity() || CariPerakendeMi();
    FSatirlar->Column(fIlacBitimTarihi).ReadOnly = perakende;
    FSatirlar->Column(fIlacBitimTarihi).Focusable = !perakende;
    FSatirlar->Column(fIlacBitimTarihi).Properties = QStringLiteral("DateEditEx");
    for (int alan : {int(fBarkod), int(fUrunAdi), int(fKdvOrani), int(fTutar), int(fStokBakiye)}) {
        FSatirlar->Column(alan).ReadOnly = true;
        FSatirlar->Column(alan).Focusable = false;
    }
    for (int alan : {int(fBrutFiyat), int(fIndirimliFiyat), int(fTutar), int(fIskonto1), int(fIskontoTutar1)})
        FSatirlar->Column(alan).DisplayFormat = QStringLiteral(",0.00");
    FSatirlar->Column(fMiktar).DisplayFormat = QStringLiteral(",0");
    FSatirlar->Column(fMiktar).Summary = kalmora::ui::TSummaryKind::skSum;
    MasterGrid()->ApplyColumnProperties();
    // The first line is the fallback and -1 stands for an empty sale. With three lines, the id of
    // the third gives row 2, while an id that is no longer there leaves row 0.
    int satir = FSatirlar->rowCount() > 0 ? 0 : -1;
    if (!aTransientId.isEmpty())
        for (int r = 0; r < FSatirlar->rowCount(); ++r)
            if (FSatirlar->Value(r, fTransientId).toString() == aTransientId)
                satir = r;
    if (satir >= 0)
        MasterGrid()->setCurrentIndex(FSatirlar->index(satir, fMiktar));
    // With no lines the focus is not set above, so the side panels are refreshed outright and not
    // left to the focus handler.
    SeriHareketleriniYenile();
    StokBilgileriniGoster();
}

void TFPerakendeSatis::OdemeAlanlariniTemizle()
{
    // Unlike OdemeyiGoster, this ends by switching the flag off instead of restoring it, so it
    // must not be called from a section that still relies on the flag being on.
    SkipAltToplamHesaplama = true;
    ui->chkGuncelBorcOdensin->setChecked(false);
    FOdeme = {};
    ui->cedGuncelBorc->SetValue(faturaService->GuncelBorc(faturaService->Entity()->Cari()));
    OdemeyiGoster();
    // Written after OdemeyiGoster, which would leave "0,00" in both labels; an empty sale shows a
    // bare "0".
    ui->lblFisToplam->setText(QStringLiteral("0"));
    ui->lblAlinanTutar->setText(QStringLiteral("0"));
    SkipAltToplamHesaplama = false;
}

void TFPerakendeSatis::OdemeyiGoster()
{
    // Each SetValue could otherwise be taken for typing and start AltToplamHesapla with half of
    // the boxes still old. The former value is restored so that a caller's own guard stays in
    // force.
    const bool eski = SkipAltToplamHesaplama;
    SkipAltToplamHesaplama = true;
    ui->cedFaturaOdenecekTutar->SetValue(FOdeme.Tutar);
    ui->cedOdenecekGecmisBorc->SetValue(FOdeme.OncekiBorc);
    ui->cedFaturaIskontoTutari->SetValue(FOdeme.Iskonto);
    ui->cedHastaninOdeyecegiTutar->SetValue(FOdeme.Odenecek);
    ui->cedNakitTahsilatTutari->SetValue(FOdeme.Nakit);
    ui->cedKrediKartiylaTahsilatTutari->SetValue(FOdeme.KrediKarti);
    ui->cedVeresiyeTutari->SetValue(FOdeme.Veresiye);
    ui->lblFisToplam->setText(TutarMetni(FOdeme.FisToplami));
    ui->lblAlinanTutar->setText(TutarMetni(FOdeme.Odenecek));
    // An index outside the list leaves the selection alone: with three terminals 0 to 2 are
    // applied, while -1 and 3 are ignored. A stored sale may point to a terminal that is no longer
    // listed.
    if (FOdeme.PosIndex >= 0 && FOdeme.PosIndex < ui->cbxKrediKartiPos->count())
        ui->cbxKrediKartiPos->setCurrentIndex(FOdeme.PosIndex);
    ui->sedKrediKartiTaksit->setValue(FOdeme.Taksit);
    SkipAltToplamHesaplama = eski;
}

void TFPerakendeSatis::OdemeyiOku()
{
    // Tutar, Odenecek and FisToplami are not read back: FOdeme keeps the figures it already has
    // for them, whatever their boxes show.
    FOdeme.Iskonto = Deger(ui->cedFaturaIskontoTutari);
    FOdeme.OncekiBorc = Deger(ui->cedOdenecekGecmisBorc);
    FOdeme.Nakit = Deger(ui->cedNakitTahsilatTutari);
    FOdeme.KrediKarti = Deger(ui->cedKrediKartiylaTahsilatTutari);
    FOdeme.Veresiye = Deger(ui->cedVeresiyeTutari);
    // An empty list gives -1, the value that OdemeyiGoster's range test skips.
    FOdeme.PosIndex = ui->cbxKrediKartiPos->count() > 0 ? ui->cbxKrediKartiPos->currentIndex() : -1;
    FOdeme.Taksit = ui->sedKrediKartiTaksit->value();
    FOdeme.TahsilatAciklamasi = ui->edtBorcDekontAciklama->text();
}

// Reads the boxes, lets the service balance the amounts around the field named by aDegisen, and
// shows the result. The flag stops the boxes' own change events from coming back in here.
void TFPerakendeSatis::AltToplamHesapla(TOdemeAlani aDegisen)
{
    if (SkipAltToplamHesaplama)
        return;
    SkipAltToplamHesaplama = true;
    try {
        OdemeyiOku();
        faturaService->OdemeHesapla(FOdeme, aDegisen);
    } catch (...) {
        // Without this reset a failed calculation would leave the flag on, and later edits would
        // no longer update the totals.
        SkipAltToplamHesaplama = false;
        throw;
    }
    SkipAltToplamHesaplama = false;
    OdemeyiGoster();
}

void TFPerakendeSatis::OdemeButonu(TOdemeTuru aTur)
{
    OdemeyiOku();
    // The boxes are rewritten only when the service accepted the payment type; otherwise they keep
    // what the user typed.
    if (faturaService->TekOdeme(FOdeme, aTur))
        OdemeyiGoster();
}

void TFPerakendeSatis::PosListesiniDoldur()
{
    ui->btnKrediTaksit->setVisible(ui->gbxKrediKarti->PosListesiniDoldur());
}

void TFPerakendeSatis::PosSecildi(int aIndex) { ui->gbxKrediKarti->PosSecildi(aIndex); }

// Turns a scan into a line. A known product goes through UrunGirisi and then UrunEkle; an unknown
// one is first offered for definition, and giving that up just returns the focus to the code box.
void TFPerakendeSatis::KodOkundu(const TKarekod &aKod)
{
    if (aKod.Metin.trimmed().isEmpty())
        return;
    faturaService->DegisiklikDenetle();
    TKarekod kod = aKod;
    TStok *stok = faturaService->KodunUrunu(kod);
    if (!stok) {
        bool yeni = false;
        const int id = StokTanimlama::Tanimla({QStringLiteral("Kod"), kod.Barkod}, yeni);
        // Looked up again by id, refreshed, because the product was defined outside this service's
        // own work.
        stok = id > 0 ? faturaService->FindStokByIdRefreshed(id) : nullptr;
        if (!stok) {
            ui->edtBarkod->setFocus();
            return;
        }
        // When the definition ends with yeni still false, the scanned code is dropped and the line
        // is added by product alone, without the serial, batch or expiry that were read.
        if (!yeni)
            kod = {};
        UrunEkle(stok, kod, 1, 0);
        return;
    }
    // EAbort ends the entry without a line being added; BarkodListesiniIsle, for one, ignores it
    // without reporting an error.
    if (!faturaService->UrunGirisi(stok, kod))
        throw EAbort();
    UrunEkle(stok, kod, 1, 0);
}

void TFPerakendeSatis::UrunSec()
{
    faturaService->DegisiklikDenetle();
    std::shared_ptr<TSelectionResult<int>> secim = TFRepoSecim::ExecuteAsSelector(QStringLiteral("TFStokSec"), this, {});
    if (!secim || secim->Result() != FormResultCode::Ok || secim->SelectedItems().isEmpty())
        return;
    TStok *stok = faturaService->FindStokByIdRefreshed(secim->SelectedItems().first());
    if (!stok)
        return;
    // There was no scan, so an empty code goes in; whatever UrunGirisi leaves in it is what the
    // line gets.
    TKarekod kod;
    if (!faturaService->UrunGirisi(stok, kod))
        throw EAbort();
    UrunEkle(stok, kod, 1, 0);
}

// The one way a single product gets onto the sale, for scans, picks, barcode lists and
// suggestions. It adds the line through the service, shows the product's warning, then stores the
// sale. Callers must expect EAbort, which means the user has already been told or has already
// decided.
void TFPerakendeSatis::UrunEkle(TStok *aStok, const TKarekod &aKod, int aMiktar, double aFiyat)
{
    // A coloured-prescription product goes to a private prescription, never
    // straight into the retail sale.
    if (const QString mesaj = faturaService->RenkliReceteMesaji(aStok); !mesaj.isEmpty()) {
        if (Tools::ConfirmationDialog(QStringLiteral("Onay"), mesaj, mbNo)) {
            // The code is built again from its parts because the other window takes it as text.
            // The expiry goes as year, month, day in two digits each: 5 March 2027 becomes 270305.
            const QString karekod = Tools::KarekodOlustur(aKod.Barkod, aKod.SeriNo, aKod.PartiNo,
                                                          aKod.MiadTarihi.toString(QStringLiteral("yyMMdd")),
                                                          QStringLiteral("-"));
            // The cast gives null when the account is not a patient, and the prescription window
            // then gets -1 as HastaId.
            auto *hasta = dynamic_cast<THasta *>(faturaService->Entity()->Cari());
            // The service travels as a bare address, so both windows work on the same one and it
            // must outlive the prescription window. FaturaId is -1 because the product comes from
            // RecStokId and the code, not from lines of a stored sale.
            TFRepoInput::Execute(QStringLiteral("TFOzelRecete"), this, false,
                                 {{QStringLiteral("faturaServicePointer"), quintptr(faturaService.get())},
                                  {QStringLiteral("FaturaId"), -1},
                                  {QStringLiteral("HastaId"), hasta ? hasta->Id() : -1},
                                  {QStringLiteral("RecStokId"), aStok->Id()},
                                  {QStringLiteral("RenkliReceteGonderim"), true},
                                  {QStringLiteral("RRKarekod"), karekod}});
        }
        ui->edtBarkod->setFocus();
        // Thrown whether the user agreed or not: in neither case may the product become a line of
        // this sale.
        throw EAbort();
    }
    QString transientId;
    try {
        transientId = faturaService->UrunEkle(aStok, aKod, aMiktar, aFiyat);
    } catch (const ESeriAlreadyOutOfStock &e) {
        // The pack left the stock before: its document can be opened.
        HareketleriYukle();
        Tools::HareketinYeriniGoster(e);
        throw EAbort();
    } catch (const EAbort &) {
        // Caught before the general handler so that an entry the user gave up does not reload the
        // grid.
        throw;
    } catch (const Exception &) {
        // The document may hold part of it: the grid shows what it holds.
        HareketleriYukle();
        throw;
    }
    // A product's retail warning when it comes onto the sale.
    const TStokHareket *yeni = faturaService->FindStokHareketByTransientId(transientId);
    // An Id above 0 means the line is already stored, so its warning and suggestions are not
    // repeated. The test has to stay above the save, since saving may give the line its Id.
    if (yeni && yeni->Id() <= 0 && aStok->PerakendeUyari() && !aStok->PerakendeUyari()->Aciklama().trimmed().isEmpty())
        Tools::MessageDialog(QStringLiteral("Perakende Uyarısı"), aStok->PerakendeUyari()->Aciklama());
    if (yeni && yeni->Id() <= 0)
        OneriIste(aStok);
    // When SatisiKaydet returns true it has already reloaded the lines and the totals; only when
    // nothing was saved is that left to do here.
    if (!SatisiKaydet(false, transientId)) {
        HareketleriYukle(transientId);
        AltToplamHesapla();
    }
}

QVariantList TFPerakendeSatis::SatirKaydet(int, const QVariantList &aEski, const QVariantList &aYeni)
{
    const QString id = aYeni.value(fTransientId).toString();
    // Both rows go through the same mapping, so the service compares like with like; an empty old
    // row yields zeros.
    const auto girdi = [](const QVariantList &aSatir) {
        TSatirGirdisi g;
        g.Miktar = aSatir.value(fMiktar).toDouble();
        g.BrutFiyat = aSatir.value(fBrutFiyat).toDouble();
        g.IndirimliFiyat = aSatir.value(fIndirimliFiyat).toDouble();
        g.IskontoOrani = aSatir.value(fIskonto1).toDouble();
        g.IskontoTutari = aSatir.value(fIskontoTutar1).toDouble();
        g.BitisTarihi = aSatir.value(fIlacBitimTarihi).toDateTime();
        return g;
    };
    faturaService->SatirDegistir(id, girdi(aEski), girdi(aYeni));
    // The grid shows the line as the service computed it once the post is over.
    QTimer::singleShot(0, this, [this, id] {
        // Run only after the post has returned, because a reload clears the very rows the post is
        // still writing to. The id is captured, not the row number, which may differ by then.
        RunUserAction([this, id] {
            if (!SatisiKaydet(false, id))
                HareketleriYukle(id);
        });
    });
    // Until the queued reload runs, the grid gets the line as the service computed it; the typed
    // values are returned only if the line can no longer be found.
    for (auto &h : faturaService->GetStokHareketleriWithBakiye())
        if (h->TransientId == id)
            return SatirDegerleri(*h);
    return aYeni;
}

void TFPerakendeSatis::SatirSilYetkisi() const
{
    // The right is checked against the sale's date, so the same user may be allowed to delete on
    // one day's sale and not on another's.
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatSil, kBolum, faturaService->Entity()->Tarih());
}

void TFPerakendeSatis::SatirSil(const QString &aTransientId)
{
    faturaService->DegisiklikDenetle();
    SatirSilYetkisi();
    try {
        // The document is refreshed before the delete, so the decision rests on its current state
        // and not on what was loaded earlier.
        faturaService->RefreshStokFisHareket();
        faturaService->DeleteStokHareketiByTransientId(aTransientId);
    } catch (const ESeriAlreadyOutOfStock &e) {
        // Queued, since this call comes from the row source's own Delete. The EAbort below keeps
        // that Delete from dropping the row.
        QTimer::singleShot(0, this, [this, aTransientId] { HareketleriYukle(aTransientId); });
        Tools::HareketinYeriniGoster(e);
        throw EAbort();
    } catch (...) {
        // The document keeps the line: so does the grid.
        QTimer::singleShot(0, this, [this, aTransientId] { HareketleriYukle(aTransientId); });
        throw;
    }
    QTimer::singleShot(0, this, [this] {
        RunUserAction([this] {
            // The reload after this runs whatever the result, because a sale never stored and now
            // without lines makes SatisiKaydet return false without touching the grid.
            SatisiKaydet(false);
            HareketleriYukle();
        });
    });
}

void TFPerakendeSatis::BarkodListesiniIsle()
{
    if (FBarkodList.isEmpty())
        return;
    QStringList hatalar;
    const auto ogeler = TPerakendeSatisService::BarkodListesiniCoz(FBarkodList, hatalar);
    // Emptied before the loop so that the list is used once, even if a later NewEntity calls this
    // again.
    FBarkodList.clear();
    for (const TBarkodListesiOgesi &o : ogeler) {
        const TKarekod kod = TKarekod::Tampondan(o.Kod);
        TStok *stok = faturaService->KodunUrunu(kod);
        if (!stok) {
            hatalar << QStringLiteral("%1: ürün bulunamadı").arg(o.Kod);
            continue;
        }
        try {
            // One failing item does not stop the rest. An abort is passed over without an entry in
            // the list, as the user has already dealt with it; other errors are gathered and shown
            // together at the end.
            UrunEkle(stok, kod, o.Miktar, o.Fiyat);
        } catch (const EAbort &) {
        } catch (const Exception &e) {
            hatalar << QStringLiteral("%1: %2").arg(o.Kod, e.Message());
        }
    }
    if (!hatalar.isEmpty())
        Tools::MessageDialog(QStringLiteral("Uyarı"),
                             QStringLiteral("Aktarılamayan ürünler:\r\n") + hatalar.join(QStringLiteral("\r\n")));
}

void TFPerakendeSatis::UrunleriDosyadanAl(const QString &aDosya)
{
    faturaService->DegisiklikDenetle();
    QFile f(aDosya);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Exception(QStringLiteral("%1 dosyası okunamadı.").arg(aDosya));
    // A final line break yields one empty last element: "a\nb\n" gives "a", "b" and "". The
    // service gets it along with the others.
    const QStringList satirlar = QString::fromUtf8(f.readAll()).split(u'\n');
    const QStringList atlanan = faturaService->DosyadanEkle(satirlar);
    // All rows are added first and the sale is stored once, not once per row as with scanning.
    SatisiKaydet(false);
    HareketleriYukle();
    AltToplamHesapla();
    if (!atlanan.isEmpty())
        Tools::MessageDialog(QStringLiteral("Uyarı"),
                             QStringLiteral("Eklenemeyen satırlar:\r\n") + atlanan.join(QStringLiteral("\r\n")));
}

void TFPerakendeSatis::SaveEntity()
{
    SatisiKaydet(true);
}

// Stores the sale; true means that the window was also brought up to date. With aYazdir it is the
// closing save, which may print and start a new sale; without it, the save after each line change,
// which keeps the sale open. False covers a row still being edited, an empty new sale, a printed
// one, and a refusal by the service.
bool TFPerakendeSatis::SatisiKaydet(bool aYazdir, const QString &aOdak)
{
    if (FSatirlar->IsEditing()) {
        // The open row is only posted here. SatirKaydet queues a save of its own, with aYazdir
        // false, so F2 during an edit stores the line but does not close the sale.
        FSatirlar->PostShown();
        return false;
    }
    TFatura *fis = faturaService->Entity();
    // A sale never stored and without lines has nothing to keep or to print.
    if (fis->StokHareketleri().Items().isEmpty() && fis->Id() <= 0)
        return false;
    if (fis->OkcState() == okcYazdirildi) {
        if (aYazdir)
            Tools::MessageDialog(QStringLiteral("Uyarı"),
                                 QStringLiteral("Bu satış daha önce yazdırılmış. Tekrar yazdırılamaz"));
        return false;
    }
    // Only the day is replaced: a sale of 3 May 14:30 moved to 2 May becomes 2 May 14:30. An
    // invalid date leaves the document's own.
    if (ui->dedTarih->Date().isValid() && ui->dedTarih->Date() != fis->Tarih().date())
        fis->SetTarih(QDateTime(ui->dedTarih->Date(), fis->Tarih().time()));
    // Taken before the save, because the focused line cannot be asked for once the rows have been
    // reloaded.
    const QString odak = aOdak.isEmpty() ? FocusedLineTransientId() : aOdak;
    OdemeyiOku();
    // The service calls the function back only if it needs a patient for this payment; cancelling
    // the selection hands it nullptr.
    if (!faturaService->SatisiKaydet(FOdeme, FKullaniciId, [this]() -> THasta * {
            std::shared_ptr<TSelectionResult<int>> secim = TFRepoSecim::ExecuteAsSelector(QStringLiteral("TFHastaSec"), this, {});
            if (!secim || secim->Result() != FormResultCode::Ok || secim->SelectedItems().isEmpty())
                return nullptr;
            return faturaService->ObjectManager().Find<THasta>(secim->SelectedItems().first());
        }))
        return false;
    // The chosen user counts for one stored sale. After a refused save it is kept, so the next try
    // does not have to ask again.
    FKullaniciId = 0;
    bool yeniSatis = aYazdir;
    const TProgramParametreleri &p = faturaService->ProgramParametreleri();
    if (aYazdir && p.UseOKCPerakende && fis->OkcState() != okcYazdirmaGerekmiyor) {
        TOkcFisYazdirResponseDto cevap;
        const TOkcGonderim sonuc = faturaService->OkcyeGonder(OkcTools::OkcConnectedThisPc(), cevap);
        OkcSonucunuGoster(sonuc, cevap);
        // A failed or already printed slip keeps the sale on the screen so the user can act on it;
        // the other outcomes make way for a new sale.
        yeniSatis = sonuc != TOkcGonderim::Basarisiz && sonuc != TOkcGonderim::ZatenYazdirilmis;
    }
    const TEczaneParametreleri &ep = faturaService->EczaneParametreleri();
    // Has to run before NewEntity, which replaces the document to be notified, and only for a sale
    // that has a database id.
    if (ep.PerIslemSekli == pobIslemSirasindaBilgir && faturaService->Entity()->Id() > 0)
        ItsBildir(false, false);
    if (yeniSatis) {
        NewEntity();
    } else {
        HareketleriYukle(odak);
        InputControlManager()->SetModified(false);
        if (aYazdir) {
            // Kept after the register's step: the payment as it was stored,
            // never one worked out again from the fields.
            FOdeme = faturaService->KayitliOdeme();
            OdemeyiGoster();
            OkcModunuAyarla(); // the state the register left
        } else {
            // The lines have just changed, so the payment is balanced again; the closing save
            // above shows the stored payment instead.
            AltToplamHesapla();
        }
    }
    return true;
}

void TFPerakendeSatis::HandleFormKey(int &aKey)
{
    // The base goes first, and a key it sets to 0 matches no case below. Each key taken here is
    // zeroed in the same way, so it is not handled twice.
    TFRepoStokHareket::HandleFormKey(aKey);
    switch (aKey) {
    case Qt::Key_F2: aKey = 0; btnSaveClick(); break;
    case Qt::Key_F4: aKey = 0; RunUserAction([this] { OdemeButonu(TOdemeTuru::KrediKarti); }); break;
    case Qt::Key_F5: aKey = 0; RunUserAction([this] { OdemeButonu(TOdemeTuru::Nakit); }); break;
    case Qt::Key_F6: aKey = 0; btnSelectClick(); break;
    case Qt::Key_F7: aKey = 0; RunUserAction([this] { OdemeButonu(TOdemeTuru::Veresiye); }); break;
    case Qt::Key_F9:
        aKey = 0;
        // Goes through the button's action, so F9 does nothing while the button is off.
        if (QAction *a = Button(QStringLiteral("btnSahFat")); a && a->isEnabled())
            a->trigger();
        break;
    default: break;
    }
}

void TFPerakendeSatis::HandleGridPlusMinus(int &aKey, bool &aHandled)
{
    const int r = MasterGrid()->currentIndex().row();
    // aHandled stays false here, so plus and minus typed into a cell editor or another control
    // arrive there as usual.
    if (!MasterGrid()->hasFocus() || r < 0 || FSatirlar->IsEditing())
        return;
    aHandled = true;
    const QString id = FSatirlar->Value(r, fTransientId).toString();
    const int fark = aKey == Qt::Key_Plus ? 1 : -1;
    RunUserAction([this, id, fark] {
        // Three outcomes: an unchanged quantity does nothing, a successful save reloads by itself,
        // and only a change without a save is reloaded here.
        if (faturaService->MiktarDegistir(id, fark) && !SatisiKaydet(false, id))
            HareketleriYukle(id);
    });
}

void TFPerakendeSatis::btnDeleteClick()
{
    RunUserAction([this] {
        TFatura *fis = faturaService->Entity();
        // The right and the printed state are tested on the document fetched by its id, not on the
        // window's copy. A sale never stored has none, and is just cleared after a confirmation.
        TFatura *kayitli = fis && fis->Id() > 0 ? faturaService->GetById(fis->Id()) : nullptr;
        if (kayitli) {
            TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatSil, kBolum, kayitli->Tarih());
            if (kayitli->OkcState() == okcYazdirildi)
                throw Exception(QStringLiteral("Yazdırılmış fiş silinemez"));
            if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                           QLatin1Char('[') + kayitli->No()
                                               + QStringLiteral("] Numaralı Fatura Silinecektir! Onaylıyor musunuz?"),
                                           mbNo))
                return;
            faturaService->Delete(kayitli);
        } else if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                              QStringLiteral("Yapılan işlemler silinecektir! Onaylıyor musunuz?"), mbNo)) {
            return;
        }
        NewEntity();
    });
}

void TFPerakendeSatis::btnSelectClick()
{
    RunUserAction([this] {
        std::shared_ptr<TSelectionResult<int>> secim =
            TFRepoSecim::ExecuteAsSelector(QStringLiteral("TFPerakendeSatisSec"), this, {});
        if (secim && secim->Result() == FormResultCode::Ok && !secim->SelectedItems().isEmpty())
            LoadEntity(secim->SelectedItems().first());
    });
}

void TFPerakendeSatis::Gezin(bool aSonraki)
{
    // Moving on would drop the user's changes, so the arrows do nothing until the sale is saved.
    if (InputControlManager()->Modified())
        return;
    const QDateTime gun(ui->dedTarih->Date().isValid() ? ui->dedTarih->Date() : QDate::currentDate(), QTime(0, 0));
    const TFatura *fis = faturaService->Entity();
    // Date and id are compared as a pair, so sales with the same time are not skipped: of ids 7
    // and 8, both at 10:00, the step forward from 7 finds 8. The range keeps the search within the
    // day shown.
    const QString sql = aSonraki
        ? QStringLiteral("SELECT ID FROM STOK_FIS WHERE FIS_TIPI = ? AND TARIH >= ? AND TARIH < ? AND (TARIH, ID) > (?, ?) "
                         "ORDER BY TARIH, ID LIMIT 1")
        : QStringLiteral("SELECT ID FROM STOK_FIS WHERE FIS_TIPI = ? AND TARIH >= ? AND TARIH < ? AND (TARIH, ID) < (?, ?) "
                         "ORDER BY TARIH DESC, ID DESC LIMIT 1");
    const bool yeni = !fis || fis->Id() <= 0;
    // A new sale stands after the day's last one.
    const QDateTime tarih = yeni ? gun.addDays(1) : fis->Tarih();
    // With the next midnight and id 0, a new sale's step back finds the day's last sale, while the
    // step forward finds none because the range ends before that midnight.
    const int id = yeni ? 0 : fis->Id();
    QSqlQuery q = faturaService->ObjectManager().GetConnection().Select(
        sql, {int(sftPerakendeSatis), gun, gun.addDays(1), tarih, id});
    if (q.next() && q.value(0).toInt() > 0)
        LoadEntity(q.value(0).toInt());
}

void TFPerakendeSatis::btnItsOnayClick()
{
    // The first argument is false for approval and true for cancelling. The second is true from
    // both buttons, and false when SatisiKaydet notifies by itself.
    RunUserAction([this] { ItsBildir(false, true); });
}

void TFPerakendeSatis::btnItsIptalClick()
{
    RunUserAction([this] { ItsBildir(true, true); });
}

void TFPerakendeSatis::PencereAc(const QString &aSinif, const TFormParameters &aParametreler)
{
    std::unique_ptr<QWidget> pencere = TWindowRegistry::Instance().Create(aSinif, this, aParametreler);
    // A window of another kind, or none, opens nothing and is destroyed by the pointer. Ownership
    // is released before it is wrapped again as TFRepoForm, so the window never has two owners.
    if (auto *form = qobject_cast<TFRepoForm *>(pencere.get())) {
        pencere.release();
        TFRepoForm::Execute(std::unique_ptr<TFRepoForm>(form), fskModal);
    }
}

void TFPerakendeSatis::OneriIste(TStok *aStok)
{
    const UrunOneri::TIstek &istek = *UrunOneri::Istek;
    if (!istek || !aStok)
        return;
    // The answer may come after the window has closed. This member's pointer expires as soon as
    // the members are destroyed, while the QPointer is cleared only later in the base destructor;
    // testing both covers the time between.
    std::weak_ptr<bool> canli = FCanli;
    QPointer<TFPerakendeSatis> pencere(this);
    istek(aStok->VademecumId(), aStok->Barkod1(), [canli, pencere](const UrunOneri::TCevap &aCevap) {
        if (canli.expired() || !pencere || aCevap.Hatali() || aCevap.Oneriler.isEmpty())
            return;
        // Answers add up over the products of one sale, and NewEntity empties the list.
        pencere->FOneriList << aCevap.Oneriler;
        pencere->tmrUrunOneri->start();
        const TEczaneParametreleri *ep = TAppManager::GetInstance().EczaneParametreleri();
        // Unless suggestions are set to manual, the window opens by itself, but queued, so that a
        // modal window does not start inside the service's answer.
        if (!(ep && ep->VademecumOneriManuel))
            if (QAction *a = pencere->Button(QStringLiteral("btnVademecumOneri")); a && a->isEnabled())
                QTimer::singleShot(0, pencere, [a] { a->trigger(); });
    });
}

void TFPerakendeSatis::OneriPenceresi()
{
    tmrUrunOneri->stop();
    if (QAction *a = Button(QStringLiteral("btnVademecumOneri")))
        a->setIconText(QStringLiteral("Ürün Öneri"));
    // The list goes as an address, not a copy; it stays valid because the window is modal and this
    // one lives on behind it.
    const auto sonuc = TFRepoHareket::Execute(QStringLiteral("TFVademecumStokOneri"), this, -1, false, true,
                                              {{QStringLiteral("OneriListPointer"), QVariant::fromValue(quintptr(&FOneriList))}},
                                              fskModal);
    const int stokId = sonuc ? sonuc->GetValue(QStringLiteral("StokId"), -1).toInt() : -1;
    // No choice leaves -1 and adds nothing. A chosen product goes straight to UrunEkle with an
    // empty code, without the UrunGirisi step that picked and scanned products take.
    if (stokId > 0)
        if (TStok *stok = faturaService->ObjectManager().Find<TStok>(stokId))
            UrunEkle(stok, TKarekod(), 1, 0);
}

void TFPerakendeSatis::RRHastaIlacSorgula()
{
    if (!*RenkliReceteSorgusu)
        return;
    const TEczaneParametreleri *ep = TAppManager::GetInstance().EczaneParametreleri();
    // The query signs in with the pharmacy's ITS user, so blank or space-only entries stop it here
    // with an explanation.
    if (!ep || ep->UserName.trimmed().isEmpty() || ep->Password.trimmed().isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Renkli Reçete Sorgulaması yapabilmek için Eczane "
                                                                    "Tanımlarında ITS kullanıcı adı ve ITS kullanıcı şifresi "
                                                                    "girilmiş olmalı"));
        return;
    }
    QString tc;
    // The cast also sorts out the account type: for a retail or other account, or without a
    // document, the number stays empty and is asked for.
    if (const auto *hasta = faturaService->Entity() ? dynamic_cast<THasta *>(faturaService->Entity()->Cari()) : nullptr)
        tc = hasta->TcKimlikNo().trimmed();
    // The dialog appears only when no number is known; cancelling it or leaving it blank ends the
    // query without a message.
    if (tc.isEmpty() && (!Tools::InputDialog(QStringLiteral("Kimlik No"), QStringLiteral("T.C Kimlik No"), tc) || tc.trimmed().isEmpty()))
        return;
    (*RenkliReceteSorgusu)(this, tc.trimmed());
}
