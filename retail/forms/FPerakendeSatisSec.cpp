#include "retail/forms/FPerakendeSatisSec.h"

#include "common/ApplicationConsts.h"
#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "data/AppManager.h"
#include "data/Fatura.h"
#include "data/Kullanici.h"
#include "data/ProgramParametreleri.h"
#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "data/YetkiManager.h"
#include "invoice/FaturaService.h"
#include "retail/OkcTools.h"
#include "retail/forms/FOkcDepartmanListesi.h"
#include "retail/forms/OkcBilgiFisi.h"
#include "data/Hasta.h"
#include "data/KullaniciService.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"
#include "ui/providers/KullaniciProvider.h"
#include "common/ToolsDates.h"
#include "common/ToolsGS1.h"
#include "db/SeriBilgileriRaporu.h"
#include "ui/WindowRegistry.h"
#include "stock/StokFisKoprusu.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <tuple>

using kalmora::ui::TGridModel;
using kalmora::ui::TMemoryRowSource;

namespace {
const QString kBolum = QStringLiteral("satışlar.perakendesatışlar");
enum { cId, cNo, cTarih, cHesapUnvani, cToplam, cTahsilat, cIskonto, cOdemeTip, cKullanici, cItsDurum, cOkcState };
} // namespace

TFPerakendeSatisSec::TFPerakendeSatisSec(QWidget *aOwner)
    : TFRepoSecim(aOwner), faturaService(std::make_unique<TFaturaService>()),
      kullaniciService(std::make_unique<TKullaniciService>())
{
    setObjectName(QStringLiteral("FPerakendeSatisSec"));
    setWindowTitle(QStringLiteral("Perakende Satış Seçim"));
    btnNew()->setVisible(false);
    btnEdit()->setVisible(false);
    btnSelect()->setText(QStringLiteral("Seç"));
    auto *bar = new QHBoxLayout(cxTabSheet1());
    bar->addWidget(new QLabel(QStringLiteral("Tarih Aralığı")));
    deBaslangicTarihi = new TNorvik_cxDateEdit;
    deBaslangicTarihi->setObjectName(QStringLiteral("deBaslangicTarihi"));
    deBitisTarihi = new TNorvik_cxDateEdit;
    deBitisTarihi->setObjectName(QStringLiteral("deBitisTarihi"));
    bar->addWidget(deBaslangicTarihi);
    bar->addWidget(deBitisTarihi);
    bar->addWidget(new QLabel(QStringLiteral("Kullanıcı")));
    cbxKullanici = new TNorvik_cxEntityCheckComboBox;
    cbxKullanici->setObjectName(QStringLiteral("cbxKullanici"));
    bar->addWidget(cbxKullanici);
    cbxSearch = new QComboBox;
    cbxSearch->setObjectName(QStringLiteral("cbxSearch"));
    cbxSearch->addItems({QStringLiteral("Karekoduna Göre"), QStringLiteral("No'ya Göre")});
    bar->addWidget(cbxSearch);
    edtKarekod = new QLineEdit;
    edtKarekod->setObjectName(QStringLiteral("edtKarekod"));
    bar->addWidget(edtKarekod);
    auto *ara = new QPushButton(QStringLiteral("Ara"));
    ara->setObjectName(QStringLiteral("btnSearch"));
    bar->addWidget(ara);
    chkGeciciSatis = new QCheckBox(QStringLiteral("Geçici Satışları Göster"));
    chkGeciciSatis->setObjectName(QStringLiteral("chkGeciciSatis"));
    bar->addWidget(chkGeciciSatis);
    bar->addStretch();
    connect(ara, &QPushButton::clicked, this, [this] { RunAction([this] { LoadBrowseList(true); }); });
    connect(chkGeciciSatis, &QCheckBox::toggled, this, [this] { RunAction([this] { LoadBrowseList(true); }); });
    connect(edtKarekod, &QLineEdit::returnPressed, this, [this] { RunAction([this] { LoadBrowseList(true); }); });

    QAction *bilgi = new QAction(QStringLiteral("OKC Bilgi Fişi"), this);
    bilgi->setObjectName(QStringLiteral("btnOkcBilgiFisiYazdir"));
    BarManager()->insertAction(btnClose(), bilgi);
    connect(bilgi, &QAction::triggered, this, [this] { RunAction([this] { OkcBilgiFisiYazdir(); }); });
    for (const auto &[ad, baslik, kupur] : {std::tuple{"btnListe", "Liste", false}, std::tuple{"btnKupurYazdir", "Küpür Yazdır", true}}) {
        QAction *a = new QAction(QString::fromUtf8(baslik), this);
        a->setObjectName(QString::fromLatin1(ad));
        BarManager()->insertAction(btnClose(), a);
        connect(a, &QAction::triggered, this, [this, kupur = kupur] { RunAction([this, kupur] { Yazdir(kupur); }); });
    }
    QAction *okc = new QAction(QStringLiteral("OKC Yazdir"), this);
    okc->setObjectName(QStringLiteral("btnOkcYazdir"));
    BarManager()->insertAction(btnClose(), okc);
    connect(okc, &QAction::triggered, this, [this] { RunAction([this] { OkcYazdir(); }); });

    DetailGridView = new kalmora::ui::TNorvik_cxGrid(pnlClientBottom());
    DetailGridView->setObjectName(QStringLiteral("DetailGridView"));
    if (pnlClientBottom()->layout())
        pnlClientBottom()->layout()->addWidget(DetailGridView);
    else
        (new QVBoxLayout(pnlClientBottom()))->addWidget(DetailGridView);
    dsDetail = new TGridModel(this);
    DetailGridView->SetDataSource(dsDetail);

    TimerGuncelleme = new QTimer(this);
    connect(TimerGuncelleme, &QTimer::timeout, this, [this] { RunAction([this] { LoadBrowseList(true); }); });
    // A sale's cash-register state colours its row.
    BrowseGrid()->OnCustomDrawCell = [this](int aRow, QColor &aBackground, QColor &aText) {
        const TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleri();
        if (!p || !p->UseOKCPerakende || !BrowseGridModel()->Active())
            return false;
        const int durum = EnumCaptions<TOkcState>().indexOf(BrowseGridModel()->Value(aRow, cOkcState).toString());
        static const QColor renkler[] = {QColor(), QColor(221, 221, 221), QColor(143, 3, 3), QColor(51, 102, 0),
                                         QColor(204, 102, 0)};
        if (durum < 1 || durum > 4)
            return false;
        aBackground = renkler[durum];
        aText = Qt::white;
        return true;
    };
    connect(BrowseGrid(), &kalmora::ui::TNorvik_cxGrid::FocusedRowChanged, this,
            [this](int) { RunAction([this] { SatisDegisti(); }); });
}

TFPerakendeSatisSec::~TFPerakendeSatisSec()
{
    DetailGridView->SetDataSource(nullptr);
    dsDetail->Close();
    BrowseGridModel()->Close();
}

void TFPerakendeSatisSec::showEvent(QShowEvent *aEvent)
{
    TFRepoSecim::showEvent(aEvent);
    if (FGosterildi)
        return;
    FGosterildi = true;
    ApplyBolumYetkisi(kBolum);
    btnNew()->setVisible(false);
    btnEdit()->setVisible(false);
    btnSelect()->setEnabled(SelectionMode());
    deBaslangicTarihi->SetDate(QDate::currentDate());
    deBitisTarihi->SetDate(QDate::currentDate());
    cbxKullanici->SetProvider(std::make_shared<TKullaniciProvider>(*kullaniciService), false);
    cbxKullanici->LoadItems();
    cbxKullanici->CheckAll();
    const TKullanici *k = TAppManager::GetInstance().AktifKullanici();
    if (k && k->PerGuncelSure() > 0) {
        TimerGuncelleme->setInterval(k->PerGuncelSure() * 1000);
        TimerGuncelleme->start();
    }
    const TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleri();
    const bool okc = p && p->UseOKCPerakende;
    chkGeciciSatis->setVisible(okc);
    bool burada = false;
    try {
        burada = okc && OkcTools::OkcConnectedThisPc();
    } catch (const Exception &) {
    }
    findChild<QAction *>(QStringLiteral("btnOkcYazdir"))->setVisible(burada);
    findChild<QAction *>(QStringLiteral("btnOkcBilgiFisiYazdir"))->setVisible(okc);
    const bool onizleme = TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFRaporOnizleme"));
    for (const char *ad : {"btnListe", "btnKupurYazdir"})
        findChild<QAction *>(QString::fromLatin1(ad))->setEnabled(onizleme);
    RunAction([this] { LoadBrowseList(true); });
}

void TFPerakendeSatisSec::LoadBrowseList(bool)
{
    TFaturaListeFiltresi f;
    f.FisTipi = sftPerakendeSatis;
    f.BaslangicTarihi = QDateTime(deBaslangicTarihi->Date().isValid() ? deBaslangicTarihi->Date() : QDate::currentDate(),
                                  QTime(0, 0));
    f.BitisTarihi = QDateTime(deBitisTarihi->Date().isValid() ? deBitisTarihi->Date() : QDate::currentDate(),
                              QTime(23, 59, 59, 999));
    if (cbxSearch->currentIndex() == 0)
        f.Seri = edtKarekod->text().trimmed();
    else
        f.FisNo = edtKarekod->text().trimmed();
    f.GeciciSatislar = chkGeciciSatis->isVisible() && chkGeciciSatis->isChecked();
    // Every user checked filters nothing: sales of no recorded user stay listed.
    if (cbxKullanici->GetSelectedCount() < cbxKullanici->count())
        for (const QVariant &id : cbxKullanici->GetSelectedItems())
            f.Kullanicilar << id.toInt();
    faturaService = std::make_unique<TFaturaService>();
    QList<QVariantList> satirlar;
    const QStringList durumlar = EnumCaptions<TOkcState>();
    for (const TFaturaListeSatiri &s : faturaService->GetBrowseList(f))
        satirlar << QVariantList{s.Id,         s.No,       s.Tarih,     s.HesapUnvani, s.Toplam,
                                 s.TahsilatToplam, s.IskontoToplam, s.OdemeTip, s.Kullanici, s.ItsDurum,
                                 durumlar.value(int(s.OkcState))};
    TGridModel *m = BrowseGridModel();
    m->Open(std::make_unique<TMemoryRowSource>(
        TMemoryRowSource::FieldsNamed({QStringLiteral("ID"), QStringLiteral("No"), QStringLiteral("Tarih"),
                                       QStringLiteral("HesapUnvani"), QStringLiteral("Toplam"),
                                       QStringLiteral("TahsilatToplam"), QStringLiteral("IskontoToplam"),
                                       QStringLiteral("OdemeTip"), QStringLiteral("Kullanici"),
                                       QStringLiteral("ItsDurum"), QStringLiteral("OkcState")},
                                      true),
        satirlar));
    const char *basliklar[] = {"#",           "No",         "Tarih",      "Hesap Ünvanı", "Toplam Tutar", "Alınan Tutar",
                               "İskonto",     "Ödeme Tipi", "Kullanıcı",  "Its Durum",    "OKC Durumu"};
    for (int c = 0; c < m->columnCount(); ++c)
        m->Column(c).Caption = QString::fromUtf8(basliklar[c]);
    m->Column(cId).Visible = false;
    for (int c : {int(cToplam), int(cTahsilat), int(cIskonto)}) {
        m->Column(c).DisplayFormat = QStringLiteral(",0.00");
        const TKullanici *k = TAppManager::GetInstance().AktifKullanici();
        m->Column(c).Summary = k && !k->ShowPerakendeSubTotals() ? kalmora::ui::TSummaryKind::skNone
                                                                 : kalmora::ui::TSummaryKind::skSum;
    }
    m->Column(cNo).Summary = kalmora::ui::TSummaryKind::skCount;
    m->Column(cOkcState).Visible = chkGeciciSatis->isVisible();
    BrowseGrid()->ApplyColumnProperties();
    if (m->rowCount() > 0)
        BrowseGrid()->setCurrentIndex(m->index(m->rowCount() - 1, cNo));
    SatisDegisti();
}

int TFPerakendeSatisSec::OdakId() const
{
    const int r = BrowseGrid()->currentIndex().row();
    return r >= 0 && BrowseGridModel()->Active() ? BrowseGridModel()->Value(r, cId).toInt() : 0;
}

void TFPerakendeSatisSec::SatisDegisti()
{
    QList<QVariantList> satirlar;
    const int id = OdakId();
    if (id > 0) {
        faturaService->Load(id);
        if (faturaService->Entity())
            for (const auto &h : faturaService->GetStokHareketleriWithBakiye())
                satirlar << QVariantList{h->Barkod,          h->UrunAdi,        h->KdvOrani,
                                         h->Miktar,          h->BrutFiyat,      h->IndirimliFiyat,
                                         h->Tutar,           h->Iskonto1,       h->IskontoTutar1,
                                         h->StokBakiye};
    }
    dsDetail->Open(std::make_unique<TMemoryRowSource>(
        TMemoryRowSource::FieldsNamed({QStringLiteral("Barkod"), QStringLiteral("UrunAdi"), QStringLiteral("KdvOrani"),
                                       QStringLiteral("Miktar"), QStringLiteral("BrutFiyat"),
                                       QStringLiteral("IndirimliFiyat"), QStringLiteral("Tutar"),
                                       QStringLiteral("Iskonto1"), QStringLiteral("IskontoTutar1"),
                                       QStringLiteral("StokBakiye")},
                                      true),
        satirlar));
    const char *basliklar[] = {"Barkodu", "Ürün Adı", "Kdv", "Miktar", "Fiyat", "İndirimli Fiyat",
                               "Tutar",   "(%) İskonto Oranı", "İskonto Tutar", "Mevcut"};
    for (int c = 0; c < dsDetail->columnCount(); ++c) {
        dsDetail->Column(c).Caption = QString::fromUtf8(basliklar[c]);
        if (c >= 3 && c <= 8)
            dsDetail->Column(c).DisplayFormat = QStringLiteral(",0.00");
    }
    DetailGridView->ApplyColumnProperties();
}

void TFPerakendeSatisSec::btnSelectClick()
{
    const int id = OdakId();
    if (id <= 0)
        return;
    SelectionResult()->SelectedItems().clear();
    SelectionResult()->SelectedItems() << id;
    SelectionResult()->SetResult(FormResultCode::Ok);
    SetModalResult(FormResultCode::Ok);
}

void TFPerakendeSatisSec::btnDeleteClick()
{
    const int id = OdakId();
    TFatura *fis = id > 0 ? faturaService->GetByIdRefreshed(id) : nullptr;
    if (!fis)
        return;
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatSil, kBolum, fis->Tarih());
    if (fis->OkcState() == okcYazdirildi)
        throw Exception(QStringLiteral("Yazdırılmış fiş silinemez"));
    for (TStokHareket *h : fis->StokHareketleri().Items())
        for (TSeriMiadHareket *s : h->SeriMiadHareketleri().Items()) {
            if (!s->SeriMiad())
                continue;
            const int seri = s->SeriMiad()->Id();
            if (!faturaService->IsSerininBuHarekettenSonraHareketiVarMi(seri, s->Id()))
                continue;
            TStokFisTipi tip = sftHepsi;
            TStokHareketTipi yon = shrtHepsi;
            faturaService->GetSonHareketBolumu(seri, tip, yon);
            if (yon == shrtGiris && tip == sftSatisIade)
                throw Exception(QStringLiteral("Seri/Miad bilgilerinin başka hareketi mevcuttur, silme yapılamaz!"));
        }
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QLatin1Char('[') + fis->No()
                                       + QStringLiteral("] Numaralı Fatura Silinecektir! Onaylıyormusunuz?"),
                                   mbNo))
        return;
    faturaService->Delete(fis);
    LoadBrowseList(true);
}

void TFPerakendeSatisSec::OkcYazdir()
{
    const int id = OdakId();
    TFatura *fis = id > 0 ? faturaService->GetById(id) : nullptr;
    if (!fis)
        return;
    if (fis->OkcState() == okcYazdirildi) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Bu satış daha önce yazdırılmış. Tekrar yazdırılamaz"));
        return;
    }
    if (fis->OkcState() == okcYazdirmaGerekmiyor) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Bu satış için yazdırma gerekmiyor"));
        return;
    }
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("Satış OKC cihazına iletilecektir. ONAYLIYOR MUSUNUZ ?"), mbYes))
        return;
    faturaService->Load(id);
    fis = faturaService->Entity();
    std::unique_ptr<TOkcXmlDto> istek = faturaService->TakipKoprusu().PrepareOkcXmlDto(fis);
    const TOkcFisYazdirResponseDto cevap = OkcTools::OkcYazdir(*istek);
    fis->SetOkcState(cevap.OkcState);
    fis->UpdateGeciciStokHareketleri(cevap.OkcState != okcYazdirildi);
    faturaService->Save();
    TNotification n;
    n.TimeOut = 3;
    if (cevap.OkcState == okcYazdirildi) {
        n.Title = QStringLiteral("Fiş yazdırma başarılı.");
        n.Text = cevap.ResponseMessage;
        n.Rgb = TNotification::SuccessRgb;
        Tools::Interaction().Notify(n);
    } else {
        n.Title = QStringLiteral("Fiş yazdırma başarısız.");
        n.Text = QStringLiteral("Satış İptal Ediliyor.");
        n.Rgb = TNotification::ErrorRgb;
        Tools::Interaction().Notify(n);
        Tools::MessageDialog(QStringLiteral("Fiş yazdırma başarısız."), cevap.ResponseMessage);
        OkcTools::TDepartmanListesi liste = OkcTools::CihazDepartmanlari();
        if (!liste.empty()) {
            auto *kopya = new OkcTools::TDepartmanListesi(std::move(liste));
            TFRepoForm::Execute(TFRepoForm::CreateAndSetupForm<TFOkcDepartmanListesi>(
                                    nullptr, {QStringLiteral("DepartmanListPointer"), QVariant::fromValue(quintptr(kopya))}),
                                fskNormal);
        }
    }
    LoadBrowseList(true);
}

void TFPerakendeSatisSec::OkcBilgiFisiYazdir()
{
    const int id = OdakId();
    TFatura *fis = id > 0 ? faturaService->GetById(id) : nullptr;
    if (!fis)
        return;
    TOkcBilgiFisiDto b;
    b.Id = b.StokFisId = fis->Id();
    if (auto *hasta = dynamic_cast<THasta *>(fis->Cari()))
        b.HesapUnvani = hasta->Adi() + QLatin1Char(' ') + hasta->Soyadi();
    else
        b.HesapUnvani = QStringLiteral("Perakende Carisi");
    b.Tarih = fis->Tarih();
    b.FisTipi = sftPerakendeSatis;
    b.FisNo = fis->No();
    b.OdenecekTutar = fis->Toplam();
    b.IskontoToplam = fis->IskontoToplam();
    std::vector<TOkcBilgiFisiStokHareketDto> satirlar;
    for (TStokHareket *h : fis->StokHareketleri().Items())
        satirlar.push_back({h->Stok() ? h->Stok()->UrunAdi() : QString(), h->Miktar(), h->Fiyat(), h->Tutar(), h->KdvOrani()});
    OkcBilgiFisi::OkcBilgiFisiYazdir(b, satirlar);
}

void TFPerakendeSatisSec::Yazdir(bool aKupur)
{
    const auto alan = [](const char *aAd, QMetaType::Type aTip) { return TRaporVeriAlani{QString::fromLatin1(aAd), aTip, 0}; };
    TRaporVeriSeti toplamlar{QStringLiteral("Fis Toplami"),
                             {alan("FisNo", QMetaType::QString), alan("Tarih", QMetaType::QDateTime),
                              alan("Iskonto", QMetaType::Double), alan("Toplam", QMetaType::Double),
                              alan("HesapUnvani", QMetaType::QString), alan("StokFisId", QMetaType::Int)},
                             {}};
    TRaporVeriSeti satislar{aKupur ? QStringLiteral("Satış Hareketleri") : QStringLiteral("Satis Hareketleri"),
                            {alan("FisNo", QMetaType::QString), alan("Barkod", QMetaType::QString),
                             alan("UrunAdi", QMetaType::QString), alan("Miktar", QMetaType::Int),
                             alan("Fiyat", QMetaType::Double), alan("Iskonto", QMetaType::Double),
                             alan("StokFisId", QMetaType::Int), alan("StokHareketId", QMetaType::Int)},
                            {}};
    TRaporVeriSeti seriler{QStringLiteral("Seri Hareketleri"),
                           {alan("FisNo", QMetaType::QString), alan("Barkod", QMetaType::QString),
                            alan("SeriNo", QMetaType::QString), alan("PartiNo", QMetaType::QString),
                            alan("MiadTarihi", QMetaType::QDate), alan("Karekod", QMetaType::QString),
                            alan("StokFisId", QMetaType::Int), alan("StokHareketId", QMetaType::Int)},
                           {}};
    TGridModel *m = BrowseGridModel();
    for (int r : m->MarkedRows()) {
        TFatura *fis = faturaService->GetById(m->Value(r, cId).toInt());
        if (!fis)
            continue;
        toplamlar.Satirlar << QVariantList{fis->No(), fis->Tarih(), fis->IskontoToplam(), fis->Toplam(),
                                           m->Value(r, cHesapUnvani), fis->Id()};
        for (TStokHareket *h : fis->StokHareketleri().Items()) {
            TStok *stok = h->Stok();
            satislar.Satirlar << QVariantList{fis->No(), stok ? stok->Barkod1() : QString(), stok ? stok->UrunAdi() : QString(),
                                              int(h->Miktar()), h->BrutFiyat(), h->IskontoTutar1(), fis->Id(), h->Id()};
            if (!aKupur)
                continue;
            for (TSeriMiadHareket *sh : h->SeriMiadHareketleri().Items()) {
                const TSeriMiad *seri = sh->SeriMiad();
                if (!seri)
                    continue;
                seriler.Satirlar << QVariantList{
                    fis->No(), seri->Barkod(), seri->SeriNo(), seri->PartiNo(), seri->MiadTarihi().date(),
                    Tools::KarekodOlustur(seri->Barkod(), seri->SeriNo(), seri->PartiNo(),
                                          Tools::DateToStrKarekodFormat(seri->MiadTarihi().date()), QString()),
                    fis->Id(), h->Id()};
            }
        }
    }
    if (aKupur) {
        if (satislar.Satirlar.isEmpty()) {
            Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Space tuşu ile satır seçmelisiniz.!"));
            return;
        }
        OkcBilgiFisi::OnizlemeAc(QStringLiteral("TFPerakendeSatis"), QStringLiteral("Kupur"), {toplamlar, seriler, satislar});
        return;
    }
    TRaporVeriSeti basliklar{QStringLiteral("Basliklar"),
                             {alan("UstBaslik", QMetaType::QString), alan("AltBaslik", QMetaType::QString)},
                             {{QString(), QString()}}};
    if (m->rowCount() > 0)
        OkcBilgiFisi::OnizlemeAc(QStringLiteral("TFPerakendeSatis"), QStringLiteral("Varsayılan"),
                                 {toplamlar, basliklar, satislar});
}
