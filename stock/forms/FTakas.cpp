#include "stock/forms/FTakas.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsNumbers.h"
#include "common/widgets/ToolsWindows.h"
#include "data/Cari.h"
#include "data/Stok.h"
#include "data/Takas.h"
#include "data/YetkiManager.h"
#include "db/SeriBilgileriRaporu.h"
#include "invoice/CariService.h"
#include "stock/StokService.h"
#include "stock/TakasService.h"
#include "stock/forms/PencereAraclari.h"
#include "stock/forms/TakasTarafi.h"
#include "stock/forms/TarihCariFiltresi.h"
#include "ui/GridModel.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/WindowRegistry.h"
#include "ui/providers/SearchButtonProviders.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>

#include <cmath>

namespace {

QDateTime GunOlarak(const QDate &aTarih)
{
    return aTarih.isValid() ? QDateTime(aTarih, QTime(0, 0)) : QDateTime();
}

const QString kSahisFaturasi = QStringLiteral("TFResmiFatura");

} // namespace

TFTakas::TFTakas(QWidget *aOwner)
    : TFRepoStokHareket(aOwner), FService(std::make_unique<TTakasService>()),
      FCariService(std::make_unique<TCariService>(FService->ObjectManager()))
{
    setObjectName(QStringLiteral("FTakas"));
    setWindowTitle(QStringLiteral("Takas İşlemleri"));
    SetFisTipi(sftTakas);
    SetStokFisService(FService.get());
    FService->New(ttAcik);
    // Lines are saved as they are posted: no document buttons.
    TarihCariFiltresi::DuzenlemeDugmeleriniGizle(this);
    for (const char *name : {"btnPrior", "btnNext", "btnItsIptal"})
        if (QAction *a = Button(QString::fromLatin1(name)))
            a->setVisible(false);

    auto *ust = new QGridLayout(tsFisBilgileri());
    FsbeCari = new TNorvik_cxSearchButtonEdit(tsFisBilgileri());
    FsbeCari->setObjectName(QStringLiteral("sbeCari"));
    FsbeCari->SetProvider(std::make_shared<TCariSearchButtonProvider>(*FCariService, chtEczaneler));
    FdeBaslangic = new TNorvik_cxDateEdit(tsFisBilgileri());
    FdeBaslangic->setObjectName(QStringLiteral("deBaslangicTarihi"));
    FdeBitis = new TNorvik_cxDateEdit(tsFisBilgileri());
    FdeBitis->setObjectName(QStringLiteral("deBitisTarihi"));
    auto dugme = [this](const char *aAd, const char *aBaslik) {
        auto *b = new QPushButton(QString::fromUtf8(aBaslik), tsFisBilgileri());
        b->setObjectName(QString::fromLatin1(aAd));
        return b;
    };
    FbtnGetir = dugme("btnGetir", "Getir");
    FbtnUzlas = dugme("btnUzlas", "Uzlaş");
    FbtnBirebirEsle = dugme("btnBirebirEsle", "Birebir Eşle");
    FbtnDosyadanAl = dugme("btnDosyadanAl", "Dosyadan Al");
    FcbxTakasFiyatTipi = new QComboBox(tsFisBilgileri());
    FcbxTakasFiyatTipi->setObjectName(QStringLiteral("cbxTakasFiyatTipi"));
    for (const TTakasFiyatTipi t : {tftPerakende, tftKamu, tftDepocu})
        FcbxTakasFiyatTipi->addItem(EnumCaption(t), int(t));
    ust->addWidget(new QLabel(QStringLiteral("Hesap Ünvanı"), tsFisBilgileri()), 0, 0);
    ust->addWidget(FsbeCari, 0, 1, 1, 4);
    ust->addWidget(FcbxTakasFiyatTipi, 0, 5);
    ust->addWidget(new QLabel(QStringLiteral("Tarih Aralığı"), tsFisBilgileri()), 1, 0);
    ust->addWidget(FdeBaslangic, 1, 1);
    ust->addWidget(FdeBitis, 1, 2);
    ust->addWidget(FbtnGetir, 1, 3);
    ust->addWidget(FbtnUzlas, 1, 4);
    ust->addWidget(FbtnBirebirEsle, 1, 5);
    ust->addWidget(FbtnDosyadanAl, 1, 6);
    ust->setColumnStretch(7, 1);
    connect(FbtnGetir, &QPushButton::clicked, this, UserAction([this] { Getir(); }));
    connect(FbtnUzlas, &QPushButton::clicked, this, UserAction([this] { btnUzlasClick(); }));
    connect(FbtnBirebirEsle, &QPushButton::clicked, this, UserAction([this] { btnBirebirEsleClick(); }));
    connect(FbtnDosyadanAl, &QPushButton::clicked, this, UserAction([this] {
                if (CariId() <= 0)
                    return;
                Ac(QStringLiteral("TFTakasSeriAktar"),
                   {{QStringLiteral("CariId"), CariId()},
                    {QStringLiteral("TakasServicePointer"), quintptr(FService.get())}},
                   true);
                Getir();
            }));
    FbtnDosyadanAl->setEnabled(TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFTakasSeriAktar")));
    connect(FcbxTakasFiyatTipi, &QComboBox::activated, this, UserAction([this] {
                // The basis prices the next lines; it is stored with the swap.
                if (TTakas *takas = FService->Entity(); takas && CariId() > 0) {
                    takas->SetTakasFiyatTipi(TTakasFiyatTipi(FcbxTakasFiyatTipi->currentData().toInt()));
                    if (takas->Id() > 0)
                        FService->Save();
                }
            }));

    // The two sides in place of the base's line grid and serial panel.
    if (QWidget *hareket = findChild<QWidget *>(QStringLiteral("pnlHareket")))
        hareket->hide();
    const TTakasTaraflari taraflar = TTakasTaraflari::Kur(this, FService.get());
    FAlinan = taraflar.Alinan;
    FVerilen = taraflar.Verilen;
    for (TTakasTarafi *t : {FAlinan, FVerilen}) {
        t->SetBrutFiyat(true);
        t->DuzenlemeyiAc();
        connect(t, &TTakasTarafi::KodOkundu, this,
                [this, t](const QString &aKod) { RunUserAction([&] { KodOku(t, aKod); }); });
        connect(t, &TTakasTarafi::SilIstendi, this, [this, t] { RunUserAction([&] { SatirSil(t); }); });
        connect(t, &TTakasTarafi::SecimDegisti, this, [this] { AltToplamlar(); });
        connect(t, &TTakasTarafi::OdakDegisti, this, [this, t] {
            // "Mevcut : " is the focused product's quantity on hand.
            FlblMevcut->clear();
            const int row = t->Satirlar()->currentIndex().row();
            if (row < 0 || row >= t->SatirModeli()->rowCount())
                return;
            if (!FStokService)
                FStokService = std::make_unique<TStokService>(FService->ObjectManager());
            if (TStok *stok =
                    FStokService->GetStokById(t->SatirModeli()->FieldValue(row, QStringLiteral("StokId")).toInt()))
                FlblMevcut->setText(QLocale(QLocale::Turkish).toString(FStokService->GetBakiye(stok), 'f', 0));
        });
    }

    // Footer: the marked lines' difference and totals, and the focused product's stock.
    auto *alt = new QGridLayout(tsAltToplamlar());
    FToplamlar = std::make_unique<TTakasAltToplamlari>(tsAltToplamlar(), alt, QStringLiteral("İşaretli Toplam"), 1, 0);
    FlblMevcut = new QLabel(tsAltToplamlar());
    FlblMevcut->setObjectName(QStringLiteral("lblMevcut"));
    alt->addWidget(new QLabel(QStringLiteral("Mevcut : "), tsAltToplamlar()), 0, 2);
    alt->addWidget(FlblMevcut, 0, 3);

    // Side windows, each enabled while its class is registered.
    struct TYan {
        const char *Ad;
        const char *Baslik;
        const char *Sinif;
    };
    for (const TYan &y : {TYan{"btnUzlasilmisTakas", "Uzlaşılmış Takas", "TFUzlasilmisTakas"},
                          TYan{"btnTakasStokDurum", "Takas Ürünleri Durumu", "TFTakasStokDurum"},
                          TYan{"btnSahisFaturasi", "Şahıs Faturası", "TFResmiFatura"}}) {
        QAction *a = AddButton(QString::fromLatin1(y.Ad), QString::fromUtf8(y.Baslik), false);
        popMain()->addAction(a);
        const QString sinif = QString::fromLatin1(y.Sinif);
        a->setEnabled(TWindowRegistry::Instance().IsRegistered(sinif));
        if (sinif == kSahisFaturasi) {
            a->setShortcut(Qt::Key_F9);
            FSahisFaturasi = a;
            connect(a, &QAction::triggered, this, UserAction([this] { btnSahisFaturasiClick(); }));
        } else if (sinif == QLatin1String("TFUzlasilmisTakas")) {
            connect(a, &QAction::triggered, this, UserAction([this] {
                        if (CariId() <= 0)
                            return;
                        TTakas *kapali = FService->GetKapaliTakasByCari(CariId());
                        TFRepoHareket::Execute(QStringLiteral("TFUzlasilmisTakas"), this, kapali ? kapali->Id() : 0,
                                               false, false);
                    }));
        } else {
            connect(a, &QAction::triggered, this, UserAction([this] {
                        if (CariId() > 0)
                            Ac(QStringLiteral("TFTakasStokDurum"),
                               {{QStringLiteral("CariId"), CariId()},
                                {QStringLiteral("TakasServicePointer"), quintptr(FService.get())}},
                               true);
                    }));
        }
    }
    if (QAction *yazdir = Button(QStringLiteral("btnPrint"))) {
        yazdir->setText(QStringLiteral("Yazdır"));
        yazdir->setVisible(true);
        yazdir->setEnabled(PencereAraclari::RaporOnizlemeVar());
    }
    AltToplamlar();
    resize(1000, 700);
}

TFTakas::~TFTakas()
{
    FsbeCari->SetProvider(nullptr);
    FService->FreeUnAttachedObjects();
}

void TFTakas::showEvent(QShowEvent *aEvent)
{
    TFRepoStokHareket::showEvent(aEvent);
    if (FGosterildi)
        return;
    FGosterildi = true;
    connect(FsbeCari, &TNorvik_cxSearchButtonEdit::Changed, this, UserAction([this] { CariDegisti(); }));
    connect(FsbeCari, &QComboBox::editTextChanged, this, [this](const QString &aText) {
        if (aText.isEmpty())
            RunUserAction([this] { CariDegisti(); });
    });
    FsbeCari->setFocus();
}

void TFTakas::HandleFormKey(int &aKey)
{
    if (aKey == Qt::Key_F9 && FSahisFaturasi) {
        aKey = 0;
        if (FSahisFaturasi->isEnabled())
            FSahisFaturasi->trigger();
        return;
    }
    TFRepoStokHareket::HandleFormKey(aKey);
}

int TFTakas::CariId() const
{
    const TCariBase *cari = TarihCariFiltresi::SeciliCari(FsbeCari);
    return cari ? cari->Id() : 0;
}

void TFTakas::LoadEntity(int aId)
{
    TTakas *takas = aId > 0 ? FService->GetById(aId) : nullptr;
    if (!takas || takas->CariId() <= 0)
        return;
    FsbeCari->ShowItemId(takas->CariId());
    CariDegisti();
}

void TFTakas::CariDegisti()
{
    const int cari = CariId();
    if (cari <= 0) {
        FService->New(ttAcik);
        FAlinan->Bosalt();
        FVerilen->Bosalt();
    } else {
        FService->AcikTakasiAc(cari);
        const int tip = FcbxTakasFiyatTipi->findData(int(FService->Entity()->TakasFiyatTipi()));
        {
            const QSignalBlocker engel(FcbxTakasFiyatTipi);
            FcbxTakasFiyatTipi->setCurrentIndex(std::max(tip, 0));
        }
        TarafYukle(FAlinan);
        TarafYukle(FVerilen);
    }
    AltToplamlar();
    InputControlManager()->SetModified(false);
}

void TFTakas::Getir()
{
    if (CariId() <= 0)
        return;
    // Another window may have moved lines in or out meanwhile.
    FService->AcikTakasiAc(CariId());
    if (FService->Entity()->Id() > 0)
        FService->RefreshStokFisHareket();
    TarafYukle(FAlinan);
    TarafYukle(FVerilen);
    AltToplamlar();
}

void TFTakas::TarafYukle(TTakasTarafi *aTaraf, const QString &aOdak, bool aSonSatir)
{
    // The marks survive a reload; lines outside the range are not shown
    // (an empty date bounds nothing).
    const QStringList secili = aTaraf->SeciliTransientIdler();
    TOwningList<TStokHareketiDto> kayitlar = aTaraf->Yon() == shrtGiris ? FService->GetStokHareketleriGiris()
                                                                        : FService->GetStokHareketleriCikis();
    TTakasService::TarihAraligindakiler(kayitlar, GunOlarak(FdeBaslangic->Date()), GunOlarak(FdeBitis->Date()));
    for (auto &k : kayitlar)
        k->IsSelected = secili.contains(k->TransientId);
    QString odak = aOdak.isEmpty() ? aTaraf->OdakliTransientId() : aOdak;
    if (aSonSatir && !kayitlar.empty())
        odak = kayitlar.back()->TransientId;
    aTaraf->Goster(kayitlar, odak);
}

void TFTakas::KodOku(TTakasTarafi *aTaraf, const QString &aKod)
{
    const int cari = CariId();
    if (cari <= 0)
        throw Exception(QStringLiteral("Hesap Ünvanı Boş Geçilemez"));
    // The service writes the pack into the account's open swap (made when
    // it has none) at the swap's price basis, and saves; it checks the right.
    const QStringList mesajlar = FService->SeriAktar(cari, {aKod}, aTaraf->Yon());
    // The new line is the last one of its side.
    TarafYukle(aTaraf, {}, true);
    AltToplamlar();
    InputControlManager()->SetModified(false);
    if (!mesajlar.isEmpty())
        Tools::MessageDialog(QStringLiteral("Hata"), mesajlar.join(QStringLiteral("\r\n")));
}

void TFTakas::SatirSil(TTakasTarafi *aTaraf)
{
    const QString id = aTaraf->OdakliTransientId();
    if (id.isEmpty())
        return;
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatSil, TTakasService::YetkiBolumu());
    if (!Tools::YNSor(QStringLiteral("Silmek İstediğinize Eminmisiniz?"), QStringLiteral("Onay")))
        throw EAbort();
    // A refusal (a pack notified to device tracking, a pack that left the
    // stock) is shown and the line stays.
    try {
        FService->DeleteStokHareketiByTransientId(id);
        FService->Save();
    } catch (...) {
        FService->Load(FService->Entity()->Id());
        TarafYukle(aTaraf);
        AltToplamlar();
        throw;
    }
    TarafYukle(aTaraf);
    AltToplamlar();
}

void TFTakas::AltToplamlar()
{
    FToplamlar->Goster(*FAlinan, *FVerilen, true);
}

void TFTakas::btnUzlasClick()
{
    const QStringList alinan = FAlinan->SeciliTransientIdler();
    const QStringList verilen = FVerilen->SeciliTransientIdler();
    if (alinan.isEmpty() && verilen.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Hata"), QStringLiteral("Uzlaşmak İçin En Az Bir İlaç İşaretli Olmalıdır!"));
        return;
    }
    // Reconciling makes a new reconciled swap.
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatYeni, TTakasService::YetkiBolumu());
    if (!Tools::YNSor(QStringLiteral("İşaretlenen İlaçlar İçin Uzlaşılacaktır! Onaylıyormusunuz?"),
                      QStringLiteral("Onay")))
        throw EAbort();
    auto kayitlar = [](const QStringList &aIdler) {
        TOwningList<TStokHareketiDto> l;
        for (const QString &id : aIdler) {
            auto k = std::make_unique<TStokHareketiDto>();
            k->TransientId = id;
            k->IsSelected = true;
            l.push_back(std::move(k));
        }
        return l;
    };
    FService->IsaretliHareketlerIcinUzlas(kayitlar(alinan), kayitlar(verilen));
    // The open swap is the buffer again; the reconciled lines left it.
    FService->AcikTakasiAc(CariId());
    TarafYukle(FAlinan);
    TarafYukle(FVerilen);
    AltToplamlar();
}

void TFTakas::btnBirebirEsleClick()
{
    if (CariId() <= 0)
        return;
    TOwningList<TStokHareketiDto> giris = FService->GetStokHareketleriGiris();
    TOwningList<TStokHareketiDto> cikis = FService->GetStokHareketleriCikis();
    const QDateTime bas = GunOlarak(FdeBaslangic->Date()), bit = GunOlarak(FdeBitis->Date());
    TTakasService::TarihAraligindakiler(giris, bas, bit);
    TTakasService::TarihAraligindakiler(cikis, bas, bit);
    FService->HareketleriEslestir(giris, cikis);
    FAlinan->Goster(giris, FAlinan->OdakliTransientId());
    FVerilen->Goster(cikis, FVerilen->OdakliTransientId());
    AltToplamlar();
}

void TFTakas::btnSahisFaturasiClick()
{
    // The chosen lines of the focused side (else its focused line), as the
    // personal invoice's lines.
    TTakasTarafi *taraf = FVerilen->isAncestorOf(QApplication::focusWidget()) ? FVerilen : FAlinan;
    QStringList idler = taraf->SeciliTransientIdler();
    if (idler.isEmpty() && !taraf->OdakliTransientId().isEmpty())
        idler << taraf->OdakliTransientId();
    QVariantList satirlar;
    const TOwningList<TStokHareketiDto> kayitlar =
        taraf->Yon() == shrtGiris ? FService->GetStokHareketleriGiris() : FService->GetStokHareketleriCikis();
    for (const auto &k : kayitlar)
        if (idler.contains(k->TransientId))
            satirlar << QVariantMap{{QStringLiteral("StokId"), k->StokId},
                                    {QStringLiteral("Aciklama"), k->UrunAdi},
                                    {QStringLiteral("Miktar"), k->Miktar},
                                    {QStringLiteral("KdvOrani"), k->KdvOrani},
                                    {QStringLiteral("Fiyat"), k->Fiyat}};
    Ac(kSahisFaturasi,
       {{QStringLiteral("OwnerStokFisTipi"), int(sftTakas)},
        {QStringLiteral("SelectedCariID"), CariId() > 0 ? CariId() : -1},
        {QStringLiteral("ResmiFaturaHareketleri"), satirlar}},
       false);
}

void TFTakas::btnPrintClick()
{
    // The given lines ("Verilen İlaçlar(Varsayılan)") as "Rapor Hareketleri".
    TRaporVeriSeti veri{QStringLiteral("Rapor Hareketleri"),
                        {{QStringLiteral("IslemTarihi"), QMetaType::QDateTime, 0},
                         {QStringLiteral("Barkod"), QMetaType::QString, 0},
                         {QStringLiteral("UrunAdi"), QMetaType::QString, 0},
                         {QStringLiteral("Miktar"), QMetaType::Double, 0},
                         {QStringLiteral("MalFazlasi"), QMetaType::Double, 0},
                         {QStringLiteral("Fiyat"), QMetaType::Double, 0},
                         {QStringLiteral("Tutar"), QMetaType::Double, 0}},
                        {}};
    const kalmora::ui::TGridModel *m = FVerilen->SatirModeli();
    for (int r = 0; r < m->rowCount(); ++r) {
        QVariantList satir;
        for (const char *alan : {"IslemTarihi", "Barkod", "UrunAdi", "Miktar", "MalFazlasi", "Fiyat", "Tutar"})
            satir << m->FieldValue(r, QString::fromLatin1(alan));
        veri.Satirlar << satir;
    }
    QString unvan;
    if (TCari *cari = FService->FindCariById(CariId()))
        unvan = cari->HesapUnvani();
    QList<TRaporVeriSeti> veriSetleri{veri};
    PencereAraclari::RaporOnizle(this, veriSetleri,
                                 {{QStringLiteral("RaporBolumAdi"), QStringLiteral("TFTakas")},
                                  {QStringLiteral("RaporTasarimAdi"), QStringLiteral("Verilen İlaçlar(Varsayılan)")},
                                  {QStringLiteral("RaporBaslik"), unvan},
                                  {QStringLiteral("AskForTasarimAdi"), true}});
}

void TFTakas::Ac(const QString &aSinif, const TFormParameters &aParametreler, bool aModal)
{
    if (!TWindowRegistry::Instance().IsRegistered(aSinif))
        return;
    TFRepoHareket::Execute(aSinif, this, 0, false, false, aParametreler, aModal ? fskModal : fskNone);
}
