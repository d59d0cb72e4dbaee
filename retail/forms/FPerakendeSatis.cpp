#include "retail/forms/FPerakendeSatis.h"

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
#include <QVBoxLayout>

#include <cmath>

using kalmora::ui::TGridColumn;
using kalmora::ui::TGridField;
using kalmora::ui::TGridModel;
using kalmora::ui::TMemoryRowSource;
using kalmora::ui::TNorvik_cxGrid;

namespace {

const QString kBolum = QStringLiteral("satışlar.perakendesatışlar");

// The line grid's fields, in order.
enum TSatirAlani {
    fTransientId, fId, fStokId, fBarkod, fUrunAdi, fKdvOrani, fMiktar, fBrutFiyat, fIndirimliFiyat, fTutar, fIskonto1,
    fIskontoTutar1, fIlacBitimTarihi, fStokBakiye, fAlanSayisi
};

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
        FRows.clear();
        if (FForm.Service().Entity())
            for (const auto &h : FForm.Service().GetStokHareketleriWithBakiye())
                FRows << SatirDegerleri(*h);
        TMemoryRowSource::Reopen(aFirst);
    }
    QVariantList Post(int aRow, const QVariantList &aValues) override
    {
        const QVariantList eski = aRow < FRows.size() ? FRows.at(aRow) : QVariantList();
        const QVariantList yeni = FForm.SatirKaydet(aRow, eski, aValues);
        return TMemoryRowSource::Post(aRow, yeni);
    }
    void Delete(int aRow) override
    {
        FForm.SatirSil(FRows.value(aRow).value(fTransientId).toString());
        TMemoryRowSource::Delete(aRow);
    }

private:
    TFPerakendeSatis &FForm;
};

TNorvik_cxCurrencyEdit *Tutar(QFormLayout *aLayout, const char *aName, const QString &aCaption, bool aReadOnly)
{
    auto *e = new TNorvik_cxCurrencyEdit;
    e->setObjectName(QString::fromLatin1(aName));
    e->SetDecimalPlaces(2);
    e->SetRange(0, 999999999);
    e->setReadOnly(aReadOnly);
    aLayout->addRow(aCaption, e);
    return e;
}

double Deger(const TNorvik_cxCurrencyEdit *e) { return e->Value().toDouble(); }

QString TutarMetni(double v) { return QLocale().toString(Tools::RoundDecimal(v, 2), 'f', 2); }

} // namespace

TFPerakendeSatis::TFPerakendeSatis(QWidget *aOwner)
    : TFRepoStokHareket(aOwner), faturaService(std::make_unique<TPerakendeSatisService>()),
      FCariBaseService(std::make_unique<TCariBaseService>())
{
    setObjectName(QStringLiteral("FPerakendeSatis"));
    setWindowTitle(QStringLiteral("Perakende Satış"));
    SetFisTipi(sftPerakendeSatis);
    faturaService->IncrementFisNoIfExist = true;
    SetStokFisService(faturaService.get());
    BuildHeader();
    BuildPayment();
    BuildButtons();

    FSatirlar = new TGridModel(this);
    MasterGrid()->SetDataSource(FSatirlar);
    kalmora::ui::TDevExpressGridProperties::Prepare(MasterGrid(), false, false, true, true, false, false, false, true);
    connect(MasterGrid(), &TNorvik_cxGrid::FocusedRowChanged, this, [this](int) { StokBilgileriniGoster(); });
}

TFPerakendeSatis::~TFPerakendeSatis()
{
    MasterGrid()->SetDataSource(nullptr);
    if (FSatirlar)
        FSatirlar->Close();
}

void TFPerakendeSatis::BuildHeader()
{
    auto *form = new QFormLayout(tsFisBilgileri());
    dedTarih = new TNorvik_cxDateEdit;
    dedTarih->setObjectName(QStringLiteral("dedTarih"));
    form->addRow(QStringLiteral("Tarih"), dedTarih);
    sbeCari = new TNorvik_cxSearchButtonEdit;
    sbeCari->setObjectName(QStringLiteral("sbeCari"));
    sbeCari->SetProvider(std::make_shared<THastaCariDoktorKurumSearchButtonProvider>(
        csgHasta, *FCariBaseService, &FCariBaseService->HastaService(), &FCariBaseService->CariService(),
        &FCariBaseService->DoktorService(), &FCariBaseService->KurumService()));
    form->addRow(QStringLiteral("Cari Kart"), sbeCari);
    connect(sbeCari, &TNorvik_cxSearchButtonEdit::Changed, this, [this] {
        RunUserAction([this] {
            if (auto *cari = dynamic_cast<TCariBase *>(sbeCari->CurrentItemObject())) {
                TCariBase *kendi = faturaService->ObjectManager().Find<TCariBase>(cari->Id());
                CariAta(kendi ? kendi : cari);
                AltToplamHesapla();
            }
        });
    });
    cedGuncelBorc = new TNorvik_cxCurrencyEdit;
    cedGuncelBorc->setObjectName(QStringLiteral("cedGuncelBorc"));
    cedGuncelBorc->setReadOnly(true);
    form->addRow(QStringLiteral("Hasta Güncel Borcu"), cedGuncelBorc);
    chkGuncelBorcOdensin = new QCheckBox(QStringLiteral("Tahsil Et"));
    chkGuncelBorcOdensin->setObjectName(QStringLiteral("chkGuncelBorcOdensin"));
    form->addRow(QString(), chkGuncelBorcOdensin);
    connect(chkGuncelBorcOdensin, &QCheckBox::toggled, this, [this](bool aTahsil) {
        if (SkipAltToplamHesaplama)
            return;
        cedOdenecekGecmisBorc->SetValue(aTahsil ? Deger(cedGuncelBorc) : 0.0);
        RunUserAction([this] { AltToplamHesapla(); });
    });
    edtBorcDekontAciklama = new QLineEdit;
    edtBorcDekontAciklama->setObjectName(QStringLiteral("edtBorcDekontAciklama"));
    form->addRow(QStringLiteral("Tahsilat Açıklaması"), edtBorcDekontAciklama);
    edtBarkod = new QLineEdit;
    edtBarkod->setObjectName(QStringLiteral("edtBarkod"));
    edtBarkod->setPlaceholderText(QStringLiteral("Barkod veya karekod okutun"));
    auto *barkodSatiri = new QHBoxLayout;
    barkodSatiri->addWidget(edtBarkod);
    auto *urunSec = new QPushButton(QStringLiteral("..."));
    urunSec->setObjectName(QStringLiteral("btnUrunSec"));
    urunSec->setToolTip(QStringLiteral("Ürün Seç"));
    urunSec->setFocusPolicy(Qt::NoFocus);
    barkodSatiri->addWidget(urunSec);
    connect(urunSec, &QPushButton::clicked, this, [this] { RunUserAction([this] { UrunSec(); }); });
    form->addRow(QStringLiteral("Barkodu"), barkodSatiri);
    auto *okuyucu = kalmora::ui::TKarekodOkuyucu::Bagla(edtBarkod, false);
    connect(okuyucu, &kalmora::ui::TKarekodOkuyucu::Okundu, this, [this](const kalmora::ui::TOkunanKod &aKod) {
        const QString metin = aKod.Metin;
        edtBarkod->clear();
        RunUserAction([this, metin] { KodOkundu(metin); });
    });

    auto *panel = new QGroupBox(QStringLiteral("Ürün Bilgileri"));
    panel->setObjectName(QStringLiteral("StokInfoPanel"));
    auto *bilgi = new QFormLayout(panel);
    PnlUrunAdi = new QLabel;
    PnlUrunAdi->setObjectName(QStringLiteral("PnlUrunAdi"));
    bilgi->addRow(PnlUrunAdi);
    for (const auto &[ad, baslik] : {std::pair{"StokMevcudu", "Stok Mevcudu"}, std::pair{"Fiyat", "Fiyat"},
                                     std::pair{"KurumFiyati", "Kurum Fiyatı"}, std::pair{"Firmasi", "Firması"}}) {
        auto *l = new QLabel;
        l->setObjectName(QString::fromLatin1(ad));
        bilgi->addRow(QString::fromUtf8(baslik), l);
    }
    form->addRow(panel);
}

void TFPerakendeSatis::BuildPayment()
{
    auto *dis = new QHBoxLayout(tsAltToplamlar());
    gbxOdeme = new QGroupBox(QStringLiteral("Ödeme"));
    gbxOdeme->setObjectName(QStringLiteral("gbxOdeme"));
    auto *odeme = new QFormLayout(gbxOdeme);
    cedFaturaOdenecekTutar = Tutar(odeme, "cedFaturaOdenecekTutar", QStringLiteral("Tutar"), true);
    cedOdenecekGecmisBorc = Tutar(odeme, "cedOdenecekGecmisBorc", QStringLiteral("Önceki Borç"), true);
    cedFaturaIskontoTutari = Tutar(odeme, "cedFaturaIskontoTutari", QStringLiteral("İskonto"), false);
    cedHastaninOdeyecegiTutar =
        Tutar(odeme, "cedHastaninOdeyecegiTutar", QStringLiteral("Hastanın Ödeyeceği Tutar"), true);
    const auto odemeSatiri = [&](const char *aButon, const QString &aBaslik, const char *aAlan, bool aSalt, int aTur) {
        auto *b = new QPushButton(aBaslik);
        b->setObjectName(QString::fromLatin1(aButon));
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, aTur] { RunUserAction([this, aTur] { OdemeButonu(aTur); }); });
        auto *e = new TNorvik_cxCurrencyEdit;
        e->setObjectName(QString::fromLatin1(aAlan));
        e->SetDecimalPlaces(2);
        e->SetRange(0, 999999999);
        e->setReadOnly(aSalt);
        odeme->addRow(b, e);
        return e;
    };
    cedNakitTahsilatTutari =
        odemeSatiri("btnTahsilatNakit", QStringLiteral("F5-Nakit"), "cedNakitTahsilatTutari", false, 0);
    cedKrediKartiylaTahsilatTutari = odemeSatiri("btnTahsilatKrediKarti", QStringLiteral("F4-Krd.Kartı"),
                                                 "cedKrediKartiylaTahsilatTutari", false, 1);
    cedVeresiyeTutari = odemeSatiri("btnVeresiye", QStringLiteral("F7-Veresiye"), "cedVeresiyeTutari", true, 2);
    const std::pair<TNorvik_cxCurrencyEdit *, TOdemeAlani> alanlar[] = {
        {cedFaturaIskontoTutari, TOdemeAlani::Iskonto},
        {cedNakitTahsilatTutari, TOdemeAlani::Nakit},
        {cedKrediKartiylaTahsilatTutari, TOdemeAlani::KrediKarti}};
    for (const auto &[alan, tur] : alanlar)
        connect(alan, &QLineEdit::editingFinished, this, [this, tur = tur] {
            if (!SkipAltToplamHesaplama)
                RunUserAction([this, tur] { AltToplamHesapla(tur); });
        });
    dis->addWidget(gbxOdeme);

    auto *kart = new QGroupBox(QStringLiteral("Kredi Kartı"));
    kart->setObjectName(QStringLiteral("gbxKrediKarti"));
    auto *kartForm = new QFormLayout(kart);
    cbxKrediKartiPos = new QComboBox;
    cbxKrediKartiPos->setObjectName(QStringLiteral("cbxKrediKartiPos"));
    kartForm->addRow(QStringLiteral("Banka"), cbxKrediKartiPos);
    sedKrediKartiTaksit = new QSpinBox;
    sedKrediKartiTaksit->setObjectName(QStringLiteral("sedKrediKartiTaksit"));
    sedKrediKartiTaksit->setRange(1, 36);
    kartForm->addRow(QStringLiteral("Taksit Sayısı"), sedKrediKartiTaksit);
    dis->addWidget(kart);

    auto *toplam = new QVBoxLayout;
    lblFisToplam = new QLabel;
    lblFisToplam->setObjectName(QStringLiteral("lblFisToplam"));
    lblAlinanTutar = new QLabel;
    lblAlinanTutar->setObjectName(QStringLiteral("lblAlinanTutar"));
    toplam->addWidget(new QLabel(QStringLiteral("Fiş Toplamı :")));
    toplam->addWidget(lblFisToplam);
    toplam->addWidget(new QLabel(QStringLiteral("Alınan Tutar :")));
    toplam->addWidget(lblAlinanTutar);
    auto *kaydet = new QPushButton(QStringLiteral("(F2) Kaydet"));
    kaydet->setObjectName(QStringLiteral("btnSaveFatura"));
    kaydet->setFocusPolicy(Qt::NoFocus);
    connect(kaydet, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    btnSaveFatura = new QAction(this);
    connect(btnSaveFatura, &QAction::changed, kaydet, [this, kaydet] { kaydet->setText(btnSaveFatura->text()); });
    btnSaveFatura->setText(QStringLiteral("(F2) Kaydet"));
    toplam->addWidget(kaydet);
    dis->addLayout(toplam);
}

void TFPerakendeSatis::BuildButtons()
{
    Button(QStringLiteral("btnSelect"))->setText(QStringLiteral("Seçim"));
    Button(QStringLiteral("btnPrint"))->setVisible(true);
    if (QAction *c = Button(QStringLiteral("btnCancel")))
        c->setVisible(false);
    if (QAction *d = Button(QStringLiteral("btnDetail")))
        d->setVisible(false);
    const auto buton = [this](const char *aAd, const QString &aBaslik, std::function<void()> aIs) {
        QAction *a = AddButton(QString::fromLatin1(aAd), aBaslik);
        connect(a, &QAction::triggered, this, [aIs = std::move(aIs)] { RunUserAction(aIs); });
        return a;
    };
    buton("btnPrior", QStringLiteral("Önceki"), [this] { Gezin(false); });
    buton("btnNext", QStringLiteral("Sonraki"), [this] { Gezin(true); });
    for (const char *ad : {"btnItsOnay", "btnItsIptal"})
        if (QAction *a = Button(QString::fromLatin1(ad)))
            BarManager()->addAction(a);
    buton("btnUtsBildir", QStringLiteral("Üts Bildir"), [this] { UtsBildir(false); });
    buton("btnUtsVermeIptalBildir", QStringLiteral("Üts Verme İptal"), [this] { UtsBildir(true); });
    buton("btnQRCodeReader", QStringLiteral("OKC QRCode"), [this] {
        PencereAc(QStringLiteral("TFOkcQrCodeReader"), {{QStringLiteral("CloseAfterRead"), true}});
    });
    buton("btnUrunleriDosyadanAl", QStringLiteral("Ürünleri Dosyadan Al"), [this] {
        const QString dosya = QFileDialog::getOpenFileName(this, QStringLiteral("Dosya Seçiniz"),
                                                           Tools::GetProgramDataPath() + QStringLiteral("Set"),
                                                           QStringLiteral("Text Dosyalar (*.txt *.TXT)"));
        if (!dosya.isEmpty())
            UrunleriDosyadanAl(dosya);
    });
    // The windows of later libraries: enabled once they are registered.
    const std::pair<const char *, const char *> sonrakiler[] = {
        {"btnVademecumEtkilesim", "Vademecum Etkileşim"}, {"btnOzelReceteyeGonder", "Özel Reçeteye Gönder"},
        {"btnTarifEtiketi", "Tarif Etiketi"}, {"btnSahFat", "Şahıs Faturası"}};
    for (const auto &[ad, baslik] : sonrakiler)
        AddButton(QString::fromLatin1(ad), QString::fromUtf8(baslik))->setEnabled(false);
    buton("btnBilgiFisi", QStringLiteral("Bilgi Fişi Yazdır"), [this] { BilgiFisiYazdir(); })->setEnabled(false);
}

void TFPerakendeSatis::showEvent(QShowEvent *aEvent)
{
    TFRepoStokHareket::showEvent(aEvent);
    if (FGosterildi)
        return;
    FGosterildi = true;
    const TWindowRegistry &kayit = TWindowRegistry::Instance();
    Button(QStringLiteral("btnVademecumEtkilesim"))->setEnabled(kayit.IsRegistered(QStringLiteral("TFVademecumEtkilesim")));
    Button(QStringLiteral("btnOzelReceteyeGonder"))->setEnabled(kayit.IsRegistered(QStringLiteral("TFOzelRecete")));
    Button(QStringLiteral("btnTarifEtiketi"))->setEnabled(kayit.IsRegistered(QStringLiteral("TFUrunTarif")));
    Button(QStringLiteral("btnSahFat"))->setEnabled(kayit.IsRegistered(QStringLiteral("TFResmiFatura")));
    Button(QStringLiteral("btnBilgiFisi"))->setEnabled(kayit.IsRegistered(QStringLiteral("TFRaporOnizleme")));
    Button(QStringLiteral("btnPrint"))->setEnabled(kayit.IsRegistered(QStringLiteral("TFRaporOnizleme")));
    const TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleri();
    Button(QStringLiteral("btnQRCodeReader"))->setVisible(p && p->UseOKCPerakende);
    chkGuncelBorcOdensin->setEnabled(!(p && p->UseOKCPerakende));
    PosListesiniDoldur();
    OkcModunuAyarla();
    edtBarkod->setFocus();
}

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
    if (fis && fis->OkcState() == okcYazdirildi)
        odemeAcik = false;
    gbxOdeme->setEnabled(odemeAcik);
    btnSaveFatura->setText(kaydet);
}

void TFPerakendeSatis::NewEntity()
{
    faturaService->YeniSatis();
    dedTarih->SetDate(faturaService->Entity()->Tarih().date());
    CariAta(faturaService->Entity()->Cari());
    edtBorcDekontAciklama->clear();
    HareketleriYukle();
    OdemeAlanlariniTemizle();
    FSonGosterilenStok = 0;
    StokBilgileriniGoster();
    OkcModunuAyarla();
    InputControlManager()->SetModified(false);
    BarkodListesiniIsle();
    if (FInitialCariId > 0) {
        if (TCariBase *c = faturaService->ObjectManager().Find<TCariBase>(FInitialCariId))
            CariAta(c);
        FInitialCariId = 0;
    }
    edtBarkod->setFocus();
}

void TFPerakendeSatis::LoadEntity(int aId)
{
    SkipAltToplamHesaplama = true;
    faturaService->Load(aId);
    TFatura *fis = faturaService->Entity();
    if (!fis)
        throw Exception(QStringLiteral("Satış bulunamadı"));
    dedTarih->SetDate(fis->Tarih().date());
    CariAta(fis->Cari());
    FOdeme = {};
    FOdeme.Iskonto = fis->IskontoTutar1();
    FOdeme.OncekiBorc = fis->OdenenGecmisBorcTutar();
    FOdeme.Nakit = faturaService->GetNakitTahsilatTutari();
    FOdeme.KrediKarti = faturaService->GetKrediKartiylaTahsilatTutari();
    FOdeme.Tutar = fis->Toplam() + fis->IskontoTutar1();
    FOdeme.Odenecek = fis->Toplam() + fis->OdenenGecmisBorcTutar();
    FOdeme.Veresiye = std::max(0.0, FOdeme.Odenecek - (FOdeme.Nakit + FOdeme.KrediKarti));
    int pos = 0;
    int taksit = 1;
    fis->GetKrediKartiylaTahsilatDetay(pos, taksit);
    FOdeme.PosIndex = pos - 1;
    FOdeme.Taksit = std::max(1, taksit);
    if (TCKBHareket *dekont = fis->GetBorcDekontuHareketi(faturaService->OdemeCarisi(), true))
        edtBorcDekontAciklama->setText(dekont->Aciklama());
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
    const bool eski = SkipAltToplamHesaplama;
    SkipAltToplamHesaplama = true;
    if (aCari) {
        sbeCari->ShowItemId(aCari->Id());
        if (sbeCari->CurrentItemText().isEmpty())
            sbeCari->setEditText(TPerakendeSatisService::CariAdi(aCari));
    }
    cedGuncelBorc->SetValue(faturaService->GuncelBorc(aCari));
    chkGuncelBorcOdensin->setChecked(false);
    cedOdenecekGecmisBorc->SetValue(0.0);
    SkipAltToplamHesaplama = eski;
}

void TFPerakendeSatis::HareketleriYukle(const QString &aTransientId)
{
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
    for (int alan : {int(fTransientId), int(fId), int(fStokId), int(fIlacBitimTarihi)})
        FSatirlar->Column(alan).Visible = false;
    for (int alan : {int(fBarkod), int(fUrunAdi), int(fKdvOrani), int(fTutar), int(fStokBakiye)}) {
        FSatirlar->Column(alan).ReadOnly = true;
        FSatirlar->Column(alan).Focusable = false;
    }
    for (int alan : {int(fBrutFiyat), int(fIndirimliFiyat), int(fTutar), int(fIskonto1), int(fIskontoTutar1)})
        FSatirlar->Column(alan).DisplayFormat = QStringLiteral(",0.00");
    FSatirlar->Column(fMiktar).DisplayFormat = QStringLiteral(",0");
    FSatirlar->Column(fMiktar).Summary = kalmora::ui::TSummaryKind::skSum;
    MasterGrid()->ApplyColumnProperties();
    int satir = FSatirlar->rowCount() > 0 ? 0 : -1;
    if (!aTransientId.isEmpty())
        for (int r = 0; r < FSatirlar->rowCount(); ++r)
            if (FSatirlar->Value(r, fTransientId).toString() == aTransientId)
                satir = r;
    if (satir >= 0)
        MasterGrid()->setCurrentIndex(FSatirlar->index(satir, fMiktar));
    SeriHareketleriniYenile();
    StokBilgileriniGoster();
}

void TFPerakendeSatis::OdemeAlanlariniTemizle()
{
    SkipAltToplamHesaplama = true;
    chkGuncelBorcOdensin->setChecked(false);
    FOdeme = {};
    cedGuncelBorc->SetValue(faturaService->GuncelBorc(faturaService->Entity()->Cari()));
    OdemeyiGoster();
    lblFisToplam->setText(QStringLiteral("0"));
    lblAlinanTutar->setText(QStringLiteral("0"));
    SkipAltToplamHesaplama = false;
}

void TFPerakendeSatis::OdemeyiGoster()
{
    const bool eski = SkipAltToplamHesaplama;
    SkipAltToplamHesaplama = true;
    cedFaturaOdenecekTutar->SetValue(FOdeme.Tutar);
    cedOdenecekGecmisBorc->SetValue(FOdeme.OncekiBorc);
    cedFaturaIskontoTutari->SetValue(FOdeme.Iskonto);
    cedHastaninOdeyecegiTutar->SetValue(FOdeme.Odenecek);
    cedNakitTahsilatTutari->SetValue(FOdeme.Nakit);
    cedKrediKartiylaTahsilatTutari->SetValue(FOdeme.KrediKarti);
    cedVeresiyeTutari->SetValue(FOdeme.Veresiye);
    lblFisToplam->setText(TutarMetni(FOdeme.FisToplami));
    lblAlinanTutar->setText(TutarMetni(FOdeme.Odenecek));
    if (FOdeme.PosIndex >= 0 && FOdeme.PosIndex < cbxKrediKartiPos->count())
        cbxKrediKartiPos->setCurrentIndex(FOdeme.PosIndex);
    sedKrediKartiTaksit->setValue(FOdeme.Taksit);
    SkipAltToplamHesaplama = eski;
}

void TFPerakendeSatis::OdemeyiOku()
{
    FOdeme.Iskonto = Deger(cedFaturaIskontoTutari);
    FOdeme.OncekiBorc = Deger(cedOdenecekGecmisBorc);
    FOdeme.Nakit = Deger(cedNakitTahsilatTutari);
    FOdeme.KrediKarti = Deger(cedKrediKartiylaTahsilatTutari);
    FOdeme.Veresiye = Deger(cedVeresiyeTutari);
    FOdeme.PosIndex = cbxKrediKartiPos->count() > 0 ? cbxKrediKartiPos->currentIndex() : -1;
    FOdeme.Taksit = sedKrediKartiTaksit->value();
    FOdeme.TahsilatAciklamasi = edtBorcDekontAciklama->text();
}

void TFPerakendeSatis::AltToplamHesapla(TOdemeAlani aDegisen)
{
    if (SkipAltToplamHesaplama)
        return;
    SkipAltToplamHesaplama = true;
    try {
        OdemeyiOku();
        faturaService->OdemeHesapla(FOdeme, aDegisen);
    } catch (...) {
        SkipAltToplamHesaplama = false;
        throw;
    }
    SkipAltToplamHesaplama = false;
    OdemeyiGoster();
}

void TFPerakendeSatis::OdemeButonu(int aTur)
{
    OdemeyiOku();
    const double tutar = FOdeme.Odenecek;
    if (aTur == 2 && CariPerakendeMi()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Veresiye için hasta seçmelisiniz."));
        return;
    }
    FOdeme.Nakit = aTur == 0 ? tutar : 0;
    FOdeme.KrediKarti = aTur == 1 ? tutar : 0;
    FOdeme.Veresiye = aTur == 2 ? tutar : 0;
    OdemeyiGoster();
}

void TFPerakendeSatis::PosListesiniDoldur()
{
    cbxKrediKartiPos->clear();
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    if (!p)
        return;
    const QString adlar[5] = {p->BankaPosAdi1, p->BankaPosAdi2, p->BankaPosAdi3, p->BankaPosAdi4, p->BankaPosAdi5};
    for (int i = 0; i < 5; ++i)
        if (!adlar[i].trimmed().isEmpty())
            cbxKrediKartiPos->addItem(adlar[i], i + 1);
    if (cbxKrediKartiPos->count() > 0)
        cbxKrediKartiPos->setCurrentIndex(0);
}

void TFPerakendeSatis::KodOkundu(const QString &aKod)
{
    if (aKod.trimmed().isEmpty())
        return;
    faturaService->DegisiklikDenetle();
    TOkunanUrunKodu kod;
    TStok *stok = faturaService->KodunUrunu(aKod, &kod);
    if (!stok) {
        bool yeni = false;
        const int id = StokTanimlama::Tanimla({QStringLiteral("Kod"), kod.Barkod}, yeni);
        stok = id > 0 ? faturaService->FindStokByIdRefreshed(id) : nullptr;
        if (!stok) {
            edtBarkod->setFocus();
            return;
        }
        if (!yeni)
            kod = {};
        UrunEkle(stok, kod, 1, 0);
        return;
    }
    const TEczaneParametreleri *ep = TAppManager::GetInstance().EczaneParametreleri();
    if (stok->StokTipi() != stIlacDisi && kod.SeriNo.isEmpty() && ep && ep->PerakendeKarekodsuzIlacUyar) {
        if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                       QStringLiteral("İlacınızı karekodsuz olarak çıkış yaptınız.\r\n\r\nDevam etmek "
                                                      "istiyor musunuz?"),
                                       mbYes))
            throw EAbort();
        kod = {};
    }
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
    TOkunanUrunKodu kod;
    const TEczaneParametreleri *ep = TAppManager::GetInstance().EczaneParametreleri();
    if (stok->StokTipi() != stIlacDisi) {
        if (ep && ep->PerakendeKarekodsuzIlacUyar
            && !Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                          QStringLiteral("İlacınızı karekodsuz olarak çıkış yaptınız.\r\n\r\nDevam "
                                                         "etmek istiyor musunuz?"),
                                          mbYes))
            throw EAbort();
    } else if (!stok->Uts()) {
        // Other goods leave with their nearest-expiry pack in stock.
        if (TSeriMiad *seri = faturaService->SeriMiadService().GetEnYakinMiad(stok->Id(), true)) {
            kod.Barkod = stok->Barkod1();
            kod.SeriNo = seri->SeriNo();
            kod.PartiNo = seri->PartiNo();
            kod.MiadTarihi = seri->MiadTarihi().date();
        }
    }
    UrunEkle(stok, kod, 1, 0);
}

void TFPerakendeSatis::UrunEkle(TStok *aStok, const TOkunanUrunKodu &aKod, int aMiktar, double aFiyat)
{
    // A coloured-prescription product goes to a private prescription, never
    // straight into the retail sale.
    if (const QString mesaj = faturaService->RenkliReceteMesaji(aStok); !mesaj.isEmpty()) {
        if (Tools::ConfirmationDialog(QStringLiteral("Onay"), mesaj, mbNo)) {
            const QString karekod = Tools::KarekodOlustur(aKod.Barkod, aKod.SeriNo, aKod.PartiNo,
                                                          aKod.MiadTarihi.toString(QStringLiteral("yyMMdd")),
                                                          QStringLiteral("-"));
            auto *hasta = dynamic_cast<THasta *>(faturaService->Entity()->Cari());
            TFRepoInput::Execute(QStringLiteral("TFOzelRecete"), this, false,
                                 {{QStringLiteral("faturaServicePointer"), quintptr(faturaService.get())},
                                  {QStringLiteral("FaturaId"), -1},
                                  {QStringLiteral("HastaId"), hasta ? hasta->Id() : -1},
                                  {QStringLiteral("RecStokId"), aStok->Id()},
                                  {QStringLiteral("RenkliReceteGonderim"), true},
                                  {QStringLiteral("RRKarekod"), karekod}});
        }
        edtBarkod->setFocus();
        throw EAbort();
    }
    QString transientId;
    try {
        transientId = faturaService->UrunEkle(aStok, aKod, aMiktar, aFiyat);
    } catch (const ESeriAlreadyOutOfStock &e) {
        Tools::MessageDialog(QStringLiteral("Hata"), e.Message());
        HareketleriYukle();
        throw EAbort();
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &) {
        // The document may hold part of it: the grid shows what it holds.
        HareketleriYukle();
        throw;
    }
    if (!SatisiKaydet(false, transientId)) {
        HareketleriYukle(transientId);
        AltToplamHesapla();
    }
}

QVariantList TFPerakendeSatis::SatirKaydet(int, const QVariantList &aEski, const QVariantList &aYeni)
{
    faturaService->DegisiklikDenetle();
    const QString id = aYeni.value(fTransientId).toString();
    std::unique_ptr<TStokHareketiDto> dto;
    for (auto &h : faturaService->GetStokHareketleri())
        if (h->TransientId == id)
            dto = std::make_unique<TStokHareketiDto>(*h);
    if (!dto)
        throw EStokHareketStokCannotBeEmpty(QStringLiteral("Ürün seçilmedi."));
    TStok *stok = faturaService->FindStokById(dto->StokId);
    const auto degisti = [&](int aAlan) { return aEski.value(aAlan) != aYeni.value(aAlan); };
    double miktar = aYeni.value(fMiktar).toDouble();
    double brut = aYeni.value(fBrutFiyat).toDouble();
    double indirimli = aYeni.value(fIndirimliFiyat).toDouble();
    double iskonto = aYeni.value(fIskontoTutar1).toDouble();
    if (miktar == 0)
        throw Exception(QStringLiteral("Miktar Sıfır Olamaz!"));
    if (degisti(fBrutFiyat)) {
        if (stok && stok->StokTipi() != stIlacDisi)
            brut = aEski.value(fBrutFiyat).toDouble(); // a drug's price is the card's
        indirimli = brut;
        iskonto = 0;
    } else if (degisti(fIndirimliFiyat)) {
        if (indirimli > brut)
            brut = indirimli;
        iskonto = (brut - indirimli) * miktar;
    } else if (degisti(fIskontoTutar1)) {
        indirimli = miktar > 0 ? (brut * miktar - iskonto) / miktar : brut;
    } else if (degisti(fIskonto1)) {
        iskonto = Tools::Percent(brut * miktar, aYeni.value(fIskonto1).toDouble());
        indirimli = miktar > 0 ? (brut * miktar - iskonto) / miktar : brut;
    } else if (degisti(fMiktar)) {
        iskonto = (brut - indirimli) * miktar;
    }
    dto->Miktar = miktar;
    dto->BrutFiyat = brut;
    dto->Fiyat = brut;
    dto->IndirimliFiyat = indirimli;
    dto->IskontoTutar1 = Tools::RoundDecimal(iskonto, 2);
    dto->Iskonto1 = 0;
    TPerakendeSatisService::SatirDenetle(*dto, stok && (stok->StokTipi() != stIlacDisi || stok->Uts()));
    if (TStokHareket *h = faturaService->FindStokHareketByTransientId(id);
        h && miktar < h->SeriMiadHareketleri().Items().size())
        throw Exception(QStringLiteral("Miktar Sayısı Seri Sayısından Küçük Olamaz!\r\nSeriyi Çıkartmak İçin Üzerine "
                                       "Gelip Silin"));
    faturaService->AddUpdateStokHareketi(*dto, {}, {}, {}, {}, false, 0, true);
    // The grid shows the line as the service computed it once the post is over.
    QTimer::singleShot(0, this, [this, id] {
        RunUserAction([this, id] {
            if (!SatisiKaydet(false, id))
                HareketleriYukle(id);
        });
    });
    for (auto &h : faturaService->GetStokHareketleriWithBakiye())
        if (h->TransientId == id)
            return SatirDegerleri(*h);
    return aYeni;
}

void TFPerakendeSatis::SatirSil(const QString &aTransientId)
{
    faturaService->DegisiklikDenetle();
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatSil, kBolum, faturaService->Entity()->Tarih());
    try {
        faturaService->RefreshStokFisHareket();
        faturaService->DeleteStokHareketiByTransientId(aTransientId);
    } catch (...) {
        // The document keeps the line: so does the grid.
        QTimer::singleShot(0, this, [this, aTransientId] { HareketleriYukle(aTransientId); });
        throw;
    }
    QTimer::singleShot(0, this, [this] {
        RunUserAction([this] {
            SatisiKaydet(false);
            HareketleriYukle();
        });
    });
}

void TFPerakendeSatis::StokBilgileriniGoster()
{
    const int r = MasterGrid()->currentIndex().row();
    const int stokId = r >= 0 && FSatirlar->Active() ? FSatirlar->Value(r, fStokId).toInt() : 0;
    TStok *stok = stokId > 0 ? faturaService->FindStokById(stokId) : nullptr;
    const auto yaz = [this](const char *aAd, const QString &aMetin) {
        if (auto *l = findChild<QLabel *>(QString::fromLatin1(aAd)))
            l->setText(aMetin);
    };
    if (!stok) {
        PnlUrunAdi->clear();
        for (const char *ad : {"StokMevcudu", "Fiyat", "KurumFiyati", "Firmasi"})
            yaz(ad, {});
        FSonGosterilenStok = 0;
        return;
    }
    yaz("StokMevcudu", QLocale().toString(faturaService->GetStokBakiye(stok), 'f', 0));
    if (FSonGosterilenStok == stokId)
        return;
    FSonGosterilenStok = stokId;
    PnlUrunAdi->setText(stok->UrunAdi());
    yaz("Fiyat", TutarMetni(FSatirlar->Value(r, fBrutFiyat).toDouble()));
    TStokFiyat *f = faturaService->FindStokFiyat(stok, sfytSatis, QDateTime::currentDateTime());
    yaz("KurumFiyati", stok->IEGM() && f ? TutarMetni(f->KurumFiyat()) : QStringLiteral("ÖDENMEZ"));
}

void TFPerakendeSatis::BarkodListesiniIsle()
{
    if (FBarkodList.isEmpty())
        return;
    QStringList hatalar;
    const auto ogeler = TPerakendeSatisService::BarkodListesiniCoz(FBarkodList, hatalar);
    FBarkodList.clear();
    for (const TBarkodListesiOgesi &o : ogeler) {
        TOkunanUrunKodu kod;
        TStok *stok = faturaService->KodunUrunu(o.Kod, &kod);
        if (!stok) {
            hatalar << QStringLiteral("%1: ürün bulunamadı").arg(o.Kod);
            continue;
        }
        try {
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
    const QStringList satirlar = QString::fromUtf8(f.readAll()).split(u'\n');
    const QStringList atlanan = faturaService->DosyadanEkle(satirlar);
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

bool TFPerakendeSatis::SatisiKaydet(bool aYazdir, const QString &aOdak)
{
    if (FSatirlar->IsEditing()) {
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
    if (dedTarih->Date().isValid() && dedTarih->Date() != fis->Tarih().date())
        fis->SetTarih(QDateTime(dedTarih->Date(), fis->Tarih().time()));
    const QString odak = aOdak.isEmpty() ? FocusedLineTransientId() : aOdak;
    OdemeyiOku();
    if (!faturaService->SatisiKaydet(FOdeme, FKullaniciId, [this]() -> THasta * {
            std::shared_ptr<TSelectionResult<int>> secim = TFRepoSecim::ExecuteAsSelector(QStringLiteral("TFHastaSec"), this, {});
            if (!secim || secim->Result() != FormResultCode::Ok || secim->SelectedItems().isEmpty())
                return nullptr;
            return faturaService->ObjectManager().Find<THasta>(secim->SelectedItems().first());
        }))
        return false;
    FKullaniciId = 0;
    bool yeniSatis = aYazdir;
    const TProgramParametreleri &p = faturaService->ProgramParametreleri();
    if (aYazdir && p.UseOKCPerakende && fis->OkcState() != okcYazdirmaGerekmiyor) {
        TOkcFisYazdirResponseDto cevap;
        const TOkcGonderim sonuc = faturaService->OkcyeGonder(OkcTools::OkcConnectedThisPc(), cevap);
        OkcSonucunuGoster(sonuc, cevap);
        yeniSatis = sonuc != TOkcGonderim::Basarisiz && sonuc != TOkcGonderim::ZatenYazdirilmis;
    }
    const TEczaneParametreleri &ep = faturaService->EczaneParametreleri();
    if (ep.PerIslemSekli == pobIslemSirasindaBilgir && faturaService->Entity()->Id() > 0)
        ItsBildir(false, false);
    if (yeniSatis) {
        NewEntity();
    } else {
        HareketleriYukle(odak);
        InputControlManager()->SetModified(false);
        AltToplamHesapla();
        if (aYazdir)
            OkcModunuAyarla(); // the state the register left
    }
    return true;
}

void TFPerakendeSatis::OkcSonucunuGoster(TOkcGonderim aSonuc, const TOkcFisYazdirResponseDto &aCevap)
{
    IInteraction &ui = Tools::Interaction();
    switch (aSonuc) {
    case TOkcGonderim::SahisFaturasi:
        Tools::MessageDialog(QStringLiteral("Uyarı"),
                             QStringLiteral("Satış tutarı ") + QString::number(faturaService->ProgramParametreleri().OkcMaxFisTutari)
                                 + QStringLiteral(" değerini aştığı için Şahış faturasına aktarılacaktır."));
        if (QAction *a = Button(QStringLiteral("btnSahFat")); a && a->isEnabled())
            a->trigger();
        break;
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
    case TOkcGonderim::Basarisiz: {
        TNotification n;
        n.Title = QStringLiteral("Fiş yazdırma başarısız.");
        n.Text = QStringLiteral("Satış İptal Ediliyor.");
        n.Rgb = TNotification::ErrorRgb;
        n.TimeOut = 3;
        ui.Notify(n);
        Tools::MessageDialog(QStringLiteral("Fiş yazdırma başarısız."), aCevap.ResponseMessage);
        OkcTools::TDepartmanListesi liste = OkcTools::CihazDepartmanlari();
        if (!liste.empty()) {
            // The window takes the list over.
            auto *kopya = new OkcTools::TDepartmanListesi(std::move(liste));
            TFRepoForm::Execute(TFRepoForm::CreateAndSetupForm<TFOkcDepartmanListesi>(
                                    nullptr, {QStringLiteral("DepartmanListPointer"), QVariant::fromValue(quintptr(kopya))}),
                                fskNormal);
        }
        break;
    }
    }
}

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
    for (const auto &h : faturaService->GetStokHareketleri())
        satirlar.push_back({h->UrunAdi, h->Miktar, h->IndirimliFiyat, h->Tutar, h->KdvOrani});
    OkcBilgiFisi::OkcBilgiFisiYazdir(b, satirlar);
}

void TFPerakendeSatis::BilgiFisiYazdir()
{
    SatisiKaydet(false);
    const TFatura *fis = faturaService->Entity();
    const double nakit = faturaService->GetNakitTahsilatTutari();
    const double kart = faturaService->GetKrediKartiylaTahsilatTutari();
    const QString tur = nakit > 0 && kart > 0 ? QStringLiteral("Nakit + Kredi Kartı")
        : nakit > 0                           ? QStringLiteral("Nakit")
        : kart > 0                            ? QStringLiteral("Kredi Kartı")
                                              : QString();
    const TEczaneParametreleri &ep = faturaService->EczaneParametreleri();
    const auto alan = [](const char *aAd, QMetaType::Type aTip) { return TRaporVeriAlani{QString::fromLatin1(aAd), aTip, 0}; };
    TRaporVeriSeti hareketler{QStringLiteral("Fiş Hareketleri"),
                              {alan("Barkod", QMetaType::QString), alan("UrunAdi", QMetaType::QString),
                               alan("Miktar", QMetaType::Double), alan("BrutFiyat", QMetaType::Double),
                               alan("IndirimliFiyat", QMetaType::Double), alan("KdvOrani", QMetaType::Double),
                               alan("Tutar", QMetaType::Double)},
                              {}};
    double kdv8 = 0, kdv18 = 0;
    for (const auto &h : faturaService->GetStokHareketleri()) {
        hareketler.Satirlar << QVariantList{h->Barkod, h->UrunAdi, h->Miktar, h->BrutFiyat, h->IndirimliFiyat, h->KdvOrani, h->Tutar};
        if (h->KdvOrani == 8)
            kdv8 += h->KdvTutari;
        else if (h->KdvOrani == 18)
            kdv18 += h->KdvTutari;
    }
    const TKullanici *kullanici = TAppManager::GetInstance().AktifKullanici();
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
        double iskonto = Deger(cedFaturaIskontoTutari);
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
            Tools::InputDialog(QStringLiteral("Başlık"), QStringLiteral("Üst Başlık"), ust);
            Tools::InputDialog(QStringLiteral("Başlık"), QStringLiteral("Alt Başlık"), alt);
        }
        TRaporVeriSeti basliklar{QStringLiteral("Basliklar"),
                                 {alan("UstBaslik", QMetaType::QString), alan("AltBaslik", QMetaType::QString)},
                                 {{ust.left(500), alt.left(500)}}};
        if (!satirlar.empty())
            OkcBilgiFisi::OnizlemeAc(QStringLiteral("TFPerakendeSatis"), QStringLiteral("Varsayılan"),
                                     {toplamlar, basliklar, hareketler});
    });
}

void TFPerakendeSatis::HandleFormKey(int &aKey)
{
    TFRepoStokHareket::HandleFormKey(aKey);
    switch (aKey) {
    case Qt::Key_F2: aKey = 0; btnSaveClick(); break;
    case Qt::Key_F4: aKey = 0; RunUserAction([this] { OdemeButonu(1); }); break;
    case Qt::Key_F5: aKey = 0; RunUserAction([this] { OdemeButonu(0); }); break;
    case Qt::Key_F6: aKey = 0; btnSelectClick(); break;
    case Qt::Key_F7: aKey = 0; RunUserAction([this] { OdemeButonu(2); }); break;
    default: break;
    }
}

void TFPerakendeSatis::HandleGridPlusMinus(int &aKey, bool &aHandled)
{
    const int r = MasterGrid()->currentIndex().row();
    if (!MasterGrid()->hasFocus() || r < 0 || FSatirlar->IsEditing())
        return;
    aHandled = true;
    const QString id = FSatirlar->Value(r, fTransientId).toString();
    const int fark = aKey == Qt::Key_Plus ? 1 : -1;
    RunUserAction([this, id, fark] {
        faturaService->DegisiklikDenetle();
        for (auto &h : faturaService->GetStokHareketleri()) {
            if (h->TransientId != id)
                continue;
            TStokHareketiDto dto = *h;
            const double birim = dto.Miktar > 0 ? dto.IskontoTutar1 / dto.Miktar : 0;
            dto.Miktar += fark;
            dto.IskontoTutar1 = Tools::RoundDecimal(birim * dto.Miktar, 2);
            TStok *stok = faturaService->FindStokById(dto.StokId);
            TPerakendeSatisService::SatirDenetle(dto, stok && (stok->StokTipi() != stIlacDisi || stok->Uts()));
            if (TStokHareket *satir = faturaService->FindStokHareketByTransientId(id);
                satir && dto.Miktar < satir->SeriMiadHareketleri().Items().size())
                throw Exception(QStringLiteral("Miktar Sayısı Seri Sayısından Küçük Olamaz!\r\nSeriyi Çıkartmak İçin "
                                               "Üzerine Gelip Silin"));
            faturaService->AddUpdateStokHareketi(dto, {}, {}, {}, {}, false, 0, true);
            if (!SatisiKaydet(false, id))
                HareketleriYukle(id);
            return;
        }
    });
}

void TFPerakendeSatis::btnDeleteClick()
{
    RunUserAction([this] {
        TFatura *fis = faturaService->Entity();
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
    if (InputControlManager()->Modified())
        return;
    const QDateTime gun(dedTarih->Date().isValid() ? dedTarih->Date() : QDate::currentDate(), QTime(0, 0));
    const TFatura *fis = faturaService->Entity();
    const QString sql = aSonraki
        ? QStringLiteral("SELECT ID FROM STOK_FIS WHERE FIS_TIPI = ? AND TARIH >= ? AND TARIH < ? AND (TARIH, ID) > (?, ?) "
                         "ORDER BY TARIH, ID LIMIT 1")
        : QStringLiteral("SELECT ID FROM STOK_FIS WHERE FIS_TIPI = ? AND TARIH >= ? AND TARIH < ? AND (TARIH, ID) < (?, ?) "
                         "ORDER BY TARIH DESC, ID DESC LIMIT 1");
    const bool yeni = !fis || fis->Id() <= 0;
    // A new sale stands after the day's last one.
    const QDateTime tarih = yeni ? gun.addDays(1) : fis->Tarih();
    const int id = yeni ? 0 : fis->Id();
    QSqlQuery q = faturaService->ObjectManager().GetConnection().Select(
        sql, {int(sftPerakendeSatis), gun, gun.addDays(1), tarih, id});
    if (q.next() && q.value(0).toInt() > 0)
        LoadEntity(q.value(0).toInt());
}

void TFPerakendeSatis::btnItsOnayClick()
{
    RunUserAction([this] { ItsBildir(false, true); });
}

void TFPerakendeSatis::btnItsIptalClick()
{
    RunUserAction([this] { ItsBildir(true, true); });
}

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
    SeriHareketleriniYenile();
}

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

void TFPerakendeSatis::PencereAc(const QString &aSinif, const TFormParameters &aParametreler)
{
    std::unique_ptr<QWidget> pencere = TWindowRegistry::Instance().Create(aSinif, this, aParametreler);
    if (auto *form = qobject_cast<TFRepoForm *>(pencere.get())) {
        pencere.release();
        TFRepoForm::Execute(std::unique_ptr<TFRepoForm>(form), fskModal);
    }
}
