/*
 * Runs the swap window: the goods received from and given to one account, shown as two sides over
 * one open swap that FService holds. Choosing an account leads to CariDegisti, which opens that
 * account's swap and fills both sides through TarafYukle. Scans, edits and deletions go to
 * FService, are saved there, and the side is then read again from it. The grids show records, so a
 * TransientId string, not a pointer, ties a row to its document line. Work started by the user
 * runs inside UserAction or RunUserAction, and EAbort ends a step the user has declined. Reloads
 * that would disturb a grid in the middle of its post are queued.
 */
#include "stock/forms/FTakas.h"

#include "common/ApplicationExceptions.h"
#include "common/BStringList.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsNumbers.h"
#include "common/widgets/ToolsWindows.h"
#include "data/AppManager.h"
#include "data/CKBHareketService.h"
#include "data/Cari.h"
#include "data/EczaneParametreleri.h"
#include "data/Stok.h"
#include "data/Takas.h"
#include "data/YetkiManager.h"
#include "data/VeritabaniHatasi.h"
#include "db/DM.h"
#include "db/SeriBilgileriRaporu.h"
#include "db/RaporTasarimService.h"
#include "stock/TakipIstemcileri.h"
#include "stock/UTSIslemleriDto.h"
#include "common/ToolsDates.h"
#include "common/ToolsGS1.h"
#include "stock/StokFisSeriBilgileri.h"
#include "stock/StokService.h"
#include "stock/StokTanimla.h"
#include "stock/TakasService.h"
#include "stock/forms/PencereAraclari.h"
#include "stock/forms/TakasTarafi.h"
#include "stock/forms/TarihCariFiltresi.h"
#include "ui/GridModel.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/FRepoSecim.h"
#include "ui/RecordActionLinks.h"
#include "ui/WindowRegistry.h"
#include "ui/providers/SearchButtonProviders.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QToolBar>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>

#include <cmath>

namespace {

// An invalid date becomes a null QDateTime, which leaves that end of the range open. A valid one
// becomes the start of its day: 5 March gives 5 March 00:00.
QDateTime GunOlarak(const QDate &aTarih)
{
    return aTarih.isValid() ? QDateTime(aTarih, QTime(0, 0)) : QDateTime();
}

const QString kSahisFaturasi = QStringLiteral("TFResmiFatura");
// Design names double as keys: btnPrintClick picks the received side by comparing with the first,
// and btnTasarimSilClick refuses to delete either. A changed text would no longer match the
// designs stored under these names.
const QString kAlinanTasarim = QStringLiteral("Alınan İlaçlar(Varsayılan)");
const QString kVerilenTasarim = QStringLiteral("Verilen İlaçlar(Varsayılan)");
// The section under which the designs are listed, deleted and passed to the preview; the three
// places must agree.
const QString kRaporBolumu = QStringLiteral("TFTakas");

} // namespace

TFTakas::TFTakas(QWidget *aOwner)
    : TFRepoStokHareket(aOwner), FService(std::make_unique<TTakasService>())
{
    setObjectName(QStringLiteral("FTakas"));
    setWindowTitle(QStringLiteral("Takas İşlemleri"));
    SetFisTipi(sftTakas);
    // A swap already held is not read again on every pick of its account;
    // "Getir" reads it again.
    FService->SkipRefreshMechanism = true;
    SetStokFisService(FService.get());
    // Gives FService an empty open swap, so there is an entity to work with before an account is
    // chosen. CariDegisti does the same when the account is cleared.
    FService->New(ttAcik);
    // Lines are saved as they are posted: no document buttons.
    TarihCariFiltresi::DuzenlemeDugmeleriniGizle(this);
    // Select all / none mark the lines of the side that has the focus.
    for (const bool hepsi : {true, false})
        if (QAction *a = Button(hepsi ? QStringLiteral("btnSelectAll") : QStringLiteral("btnSelectNone"))) {
            // Drops the handlers connected so far, otherwise the old selection would run as well.
            // The side is asked for at the click, so the same two buttons serve whichever side has
            // the focus then.
            disconnect(a, &QAction::triggered, nullptr, nullptr);
            a->setVisible(true);
            connect(a, &QAction::triggered, this, UserAction([this, hepsi] { OdakliTaraf()->TumunuIsaretle(hepsi); }));
        }
    for (const char *name : {"btnPrior", "btnNext", "btnItsIptal"})
        if (QAction *a = Button(QString::fromLatin1(name)))
            a->setVisible(false);

    auto *ust = new QGridLayout(tsFisBilgileri());
    FsbeCari = new TNorvik_cxSearchButtonEdit(tsFisBilgileri());
    FsbeCari->setObjectName(QStringLiteral("sbeCari"));
    // Pharmacy accounts, or where the pharmacy swaps with anyone patients,
    // accounts, doctors and institutions (patients first).
    if (FService->EczaneParametreleri().TakastaTumHesapTurleriGelsin)
        FsbeCari->SetProvider(THastaCariDoktorKurumSearchButtonProvider::KendiServisiyle(FService->ObjectManager(), csgHasta));
    else
        FsbeCari->SetProvider(TCariSearchButtonProvider::KendiServisiyle(FService->ObjectManager(), chtEczaneler));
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
    // The enum value is kept as item data. CariDegisti finds the entry by it and the price
    // calculations read it back, so the order of the entries can change without changing their
    // meaning.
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
    // The account's totals, and its swaps left from the earlier program.
    auto etiket = [this](const char *aAd) {
        auto *l = new QLabel(tsFisBilgileri());
        l->setObjectName(QString::fromLatin1(aAd));
        return l;
    };
    FlblToplamBorc = etiket("lblToplamBorc");
    FlblToplamAlacak = etiket("lblToplamAlacak");
    FlblBakiye = etiket("lblBakiye");
    ust->addWidget(new QLabel(QStringLiteral("Toplam Borç"), tsFisBilgileri()), 2, 0);
    ust->addWidget(FlblToplamBorc, 2, 1);
    ust->addWidget(new QLabel(QStringLiteral("Toplam Alacak"), tsFisBilgileri()), 2, 2);
    ust->addWidget(FlblToplamAlacak, 2, 3);
    ust->addWidget(new QLabel(QStringLiteral("Bakiye"), tsFisBilgileri()), 2, 4);
    ust->addWidget(FlblBakiye, 2, 5);
    FbtnEskiTakasBakiye = dugme("btnEskiTakasBakiye", "Önceden Kalan Uzlaşılmamış Takaslar ");
    // Stays hidden until EskiTakasDugmesiniGuncelle finds a balance to show.
    FbtnEskiTakasBakiye->hide();
    ust->addWidget(FbtnEskiTakasBakiye, 0, 6, 1, 1);
    connect(FbtnEskiTakasBakiye, &QPushButton::clicked, this, UserAction([this] { btnEskiTakasBakiyeClick(); }));
    ust->setColumnStretch(7, 1);
    connect(FbtnGetir, &QPushButton::clicked, this, UserAction([this] { Getir(); }));
    // A start without an end: the end is the next day.
    connect(FdeBaslangic, &QLineEdit::editingFinished, this, [this] {
        // An end the user has already given is kept. Both dates become midnights, so 5 March with
        // 6 March spans the whole of the 5th, while 5 March twice would give two equal bounds.
        if (FdeBaslangic->Date().isValid() && !FdeBitis->Date().isValid())
            FdeBitis->SetDate(FdeBaslangic->Date().addDays(1));
    });
    connect(FbtnUzlas, &QPushButton::clicked, this, UserAction([this] { btnUzlasClick(); }));
    connect(FbtnBirebirEsle, &QPushButton::clicked, this, UserAction([this] { btnBirebirEsleClick(); }));
    connect(FbtnDosyadanAl, &QPushButton::clicked, this, UserAction([this] {
                if (CariId() <= 0)
                    return;
                // The window gets the address of this window's FService and works on the same open
                // swap. It is opened as modal, so the Getir that follows shows what it brought in.
                Ac(QStringLiteral("TFTakasSeriAktar"),
                   {{QStringLiteral("CariId"), CariId()},
                    {QStringLiteral("TakasServicePointer"), quintptr(FService.get())}},
                   true);
                Getir();
            }));
    FbtnDosyadanAl->setEnabled(TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFTakasSeriAktar")));
    // "activated" fires for a choice made by the user and not for setCurrentIndex, so showing the
    // price basis of a loaded swap in CariDegisti does not start a repricing.
    connect(FcbxTakasFiyatTipi, &QComboBox::activated, this, UserAction([this] { FiyatTipiDegisti(); }));

    // The two sides in place of the base's line grid and serial panel.
    TaraflariKur();

    // Footer: the marked lines' difference and totals, and the focused product's stock.
    auto *alt = new QGridLayout(tsAltToplamlar());
    // AltToplamlar writes through this object and reads both sides, so it cannot be called before
    // this point of the constructor.
    FToplamlar = std::make_unique<TTakasAltToplamlari>(tsAltToplamlar(), alt, QStringLiteral("İşaretli Toplam"), 1, 0);
    FlblMevcut = new QLabel(tsAltToplamlar());
    FlblMevcut->setObjectName(QStringLiteral("lblMevcut"));
    alt->addWidget(new QLabel(QStringLiteral("Mevcut : "), tsAltToplamlar()), 0, 2);
    alt->addWidget(FlblMevcut, 0, 3);

    // Side windows, each enabled while its class is registered.
    YanPencereleriKur();
    // The lines' pop-up: their serials printed or into a file, their sale prices.
    auto popup = [this](const char *aAd, const char *aBaslik, std::function<void()> aIs) {
        QAction *a = AddButton(QString::fromLatin1(aAd), QString::fromUtf8(aBaslik), false);
        popMain()->addAction(a);
        connect(a, &QAction::triggered, this, UserAction(std::move(aIs)));
        return a;
    };
    // Needs the report preview; the next entry writes a file and is therefore left enabled without
    // it.
    popup("btnSeriBilgileri", "Seçili İlaçların Seri Bilgileri", [this] { SeriBilgileri(false); })
        ->setEnabled(PencereAraclari::RaporOnizlemeVar());
    popup("btnSeriBilgileriDosya", "Seçili İlaçların Seri Bilgilerini Dosyaya Kaydet", [this] { SeriBilgileri(true); });
    popup("btnUrunFiyatlariniGuncelle", "Ürün Fiyatlarını Güncelle", [this] { UrunFiyatlariniGuncelle(); });

    // Each side's serial bar.
    const bool uts = TDM::IsUtsReadyToUse();
    // Must follow TaraflariKur, as it adds to the serial bars of both sides. The readiness read
    // here fixes what is visible; the focus handler asks again for each product.
    SeriCubuklariniKur(uts);

    // Device tracking, shown while its client is ready.
    for (const bool iptal : {false, true}) {
        QAction *a = AddButton(iptal ? QStringLiteral("btnUtsIptalBildir") : QStringLiteral("btnUtsBildir"),
                               iptal ? QStringLiteral("Üts İptal Bildir") : QStringLiteral("Üts Bildir"));
        a->setVisible(uts);
        connect(a, &QAction::triggered, this, UserAction([this, iptal] { UtsBildir(iptal); }));
    }

    // Drug-tracking check; the designs of the print-out.
    QAction *kontrol = AddButton(QStringLiteral("btnItsKontrol"), QStringLiteral("Kontrol"));
    connect(kontrol, &QAction::triggered, this, UserAction([this] { btnItsKontrolClick(); }));
    FTasarimService = std::make_unique<TRaporTasarimService>(FService->ObjectManager());
    FcbxRaporTasarim = new QComboBox(this);
    FcbxRaporTasarim->setObjectName(QStringLiteral("cbxRaporTasarim"));
    FcbxRaporTasarim->setToolTip(QStringLiteral("Rapor Tasarım"));
    FcbxRaporTasarim->setMinimumContentsLength(20);
    BarManager()->addWidget(new QLabel(QStringLiteral("Rapor Tasarım"), this));
    BarManager()->addWidget(FcbxRaporTasarim);
    QAction *tasarimSil = AddButton(QStringLiteral("btnTasarimSil"), QStringLiteral("Tasarımı Sil"));
    connect(tasarimSil, &QAction::triggered, this, UserAction([this] { btnTasarimSilClick(); }));

    if (QAction *yazdir = Button(QStringLiteral("btnPrint"))) {
        yazdir->setText(QStringLiteral("Yazdır"));
        yazdir->setVisible(true);
        yazdir->setEnabled(PencereAraclari::RaporOnizlemeVar());
    }
    AltToplamlar();
    resize(1000, 700);
}

// The received and the given side in place of the base's line grid and
// serial panel, each with its pop-ups and the focused product's state.
void TFTakas::TaraflariKur()
{
    // Hidden and not deleted, so pointers the base class holds into the panel stay valid.
    if (QWidget *hareket = findChild<QWidget *>(QStringLiteral("pnlHareket")))
        hareket->hide();
    const TTakasTaraflari taraflar = TTakasTaraflari::Kur(this, FService.get());
    FAlinan = taraflar.Alinan;
    FVerilen = taraflar.Verilen;
    for (TTakasTarafi *t : {FAlinan, FVerilen}) {
        t->SetBrutFiyat(true);
        t->DuzenlemeyiAc();
        // The side is captured by value, since the loop variable is gone when the signal arrives.
        connect(t, &TTakasTarafi::KodOkundu, this,
                [this, t](const TKarekod &aKod) { RunUserAction([&] { KodOku(t, aKod); }); });
        connect(t, &TTakasTarafi::SilIstendi, this, [this, t] { RunUserAction([&] { SatirSil(t); }); });
        connect(t, &TTakasTarafi::UrunListesiIstendi, this, [this, t] { RunUserAction([&] { UrunSec(t); }); });
        connect(t, &TTakasTarafi::SecimDegisti, this, [this] { AltToplamlar(); });
        // The lines' pop-up is the window's (its product items follow the side).
        t->Satirlar()->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(t->Satirlar(), &QWidget::customContextMenuRequested, this, [this, t](const QPoint &aAt) {
            // The menu's actions find their side through OdakliTaraf, which goes by the focus.
            // Without this line a right click on the given side could act on the received one.
            t->Satirlar()->setFocus();
            // A scroll area reports the position in viewport coordinates, so the viewport and not
            // the grid maps it to the screen.
            popMain()->popup(t->Satirlar()->viewport()->mapToGlobal(aAt));
        });
        // The serials' pop-up is the base's (data-matrix copy, local drug-tracking state).
        t->Seriler()->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(t->Seriler(), &QWidget::customContextMenuRequested, this, [this, t](const QPoint &aAt) {
            t->Seriler()->setFocus();
            popSeri()->popup(t->Seriler()->viewport()->mapToGlobal(aAt));
        });
        // Runs when the focused row changes: shows the stock of its product and switches the
        // serial bar between typed serials and lots.
        connect(t, &TTakasTarafi::OdakDegisti, this, [this, t] {
            // "Mevcut : " is the focused product's quantity on hand; a device
            // under device tracking takes its serials by lot.
            FlblMevcut->clear();
            const bool giris = t == FAlinan;
            // The buttons are looked up by name at each change, because SeriCubuklariniKur creates
            // them after this connection is made. The names must stay the side's prefix plus this
            // suffix.
            auto dugme = [this, giris](const char *aAd) {
                return findChild<QAction *>((giris ? QStringLiteral("btnGiris") : QStringLiteral("btnCikis")) +
                                            QString::fromLatin1(aAd));
            };
            QAction *lot = findChild<QAction *>(giris ? QStringLiteral("btnUtsLotGiris") : QStringLiteral("btnUtsLotCikis"));
            // Puts the side in one of two modes. True makes serial and lot read-only and turns off
            // expiry and temporary serial entry, leaving the lot window; false does the reverse.
            auto utsDugmeleri = [&](bool aUts) {
                t->SetSeriLotSaltOkunur(aUts);
                for (const char *ad : {"Miad", "GeciciSeri"})
                    if (QAction *a = dugme(ad))
                        a->setEnabled(!aUts);
                if (lot)
                    lot->setEnabled(aUts && TWindowRegistry::Instance().IsRegistered(
                                                giris ? QStringLiteral("TFTopluUtsGiris") : QStringLiteral("TFTopluUtsCikis")));
            };
            const int row = t->Satirlar()->currentIndex().row();
            // With no row in focus the bar goes back to typed serials, and the quantity stays
            // empty as cleared above.
            if (row < 0 || row >= t->SatirModeli()->rowCount()) {
                utsDugmeleri(false);
                return;
            }
            // Created at the first product that gets the focus, on the object manager of FService,
            // so both services share it.
            if (!FStokService)
                FStokService = std::make_unique<TStokService>(FService->ObjectManager());
            TStok *stok = FStokService->GetStokById(t->SatirModeli()->FieldValue(row, QStringLiteral("StokId")).toInt());
            utsDugmeleri(stok && stok->Uts() && TDM::IsUtsReadyToUse());
            // Turkish grouping and no decimals: a quantity of 1250 reads "1.250".
            if (stok)
                FlblMevcut->setText(QLocale(QLocale::Turkish).toString(FStokService->GetBakiye(stok), 'f', 0));
        });
    }
}

// The side windows (each enabled while its class is registered) and the
// account's card and payments from the main window's record actions; these
// and the side windows want a chosen account.
void TFTakas::YanPencereleriKur()
{
    // One table row for each side window: the action's object name, its caption and the window
    // class to open.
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
        // The action is also kept in FSahisFaturasi, because HandleFormKey triggers it for F9.
        if (sinif == kSahisFaturasi) {
            a->setShortcut(Qt::Key_F9);
            FSahisFaturasi = a;
            connect(a, &QAction::triggered, this, UserAction([this] { btnSahisFaturasiClick(); }));
        } else if (sinif == QLatin1String("TFUzlasilmisTakas")) {
            connect(a, &QAction::triggered, this, UserAction([this] {
                        if (CariId() <= 0)
                            return;
                        // When the account has no reconciled swap the window is opened with id 0.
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
    FCariEylemleri = RecordActionLinks::Link(popMain(), {QStringLiteral("actCariKart"), QStringLiteral("actCariOdeme")});
    // Worked out each time the menu opens, since the account may have changed in between. The
    // personal invoice is not among these: it can be opened without an account and then gets -1.
    connect(popMain(), &QMenu::aboutToShow, this, [this] {
        const bool cari = CariId() > 0;
        // The account card is an account's; a patient's or doctor's party
        // has a card of its own kind.
        const bool hesap = cari && FService->FindCariById(CariId());
        // For a patient FindCariById gives null, so the card is disabled while the payment action
        // stays usable.
        for (QAction *a : std::as_const(FCariEylemleri))
            a->setEnabled(a->objectName() == QLatin1String("actCariKart") ? hesap : cari);
        for (const auto &[ad, sinif] : {std::pair{"btnUzlasilmisTakas", "TFUzlasilmisTakas"},
                                        std::pair{"btnTakasStokDurum", "TFTakasStokDurum"}})
            if (QAction *a = findChild<QAction *>(QString::fromLatin1(ad)))
                a->setEnabled(cari && TWindowRegistry::Instance().IsRegistered(QString::fromLatin1(sinif)));
    });
}

// Each side's line and serial editing and its serial bar; aUts: device
// tracking is ready.
void TFTakas::SeriCubuklariniKur(bool aUts)
{
    for (TTakasTarafi *t : {FAlinan, FVerilen}) {
        const bool giris = t == FAlinan;
        const QString onEk = giris ? QStringLiteral("btnGiris") : QStringLiteral("btnCikis");
        // The first callback saves an edited line, the second answers a code typed or scanned into
        // it. If SatirBarkodu does not return normally, the result stays 0, the value for "nothing
        // taken".
        t->SatirDuzenlemeyiAc([this, t](TStokHareketiDto &aSatir) { SatirKaydet(t, aSatir); },
                              [this, t](const QString &aKod, TStokHareketiDto &aSatir) {
                                  int sonuc = 0;
                                  RunUserAction([&] { sonuc = SatirBarkodu(t, aKod, aSatir); });
                                  return sonuc;
                              });
        connect(t, &TTakasTarafi::YeniSatirIstendi, this, [this, t] {
            RunUserAction([&] {
                if (CariId() <= 0)
                    throw Exception(QStringLiteral("Hesap Ünvanı Boş Geçilemez"));
                t->YeniSatir();
            });
        });
        // These callbacks report a refusal by throwing, so they are handed over without
        // RunUserAction around them.
        t->SeriDuzenlemeyiAc([this, t](const TTakasTarafi::TSeriSatiri &aSeri) { SeriKaydet(t, aSeri); },
                             [this, t](const TTakasTarafi::TSeriSatiri &aSeri) { SeriSil(t, aSeri); });
        connect(t, &TTakasTarafi::YeniSeriIstendi, this, [this, t] { RunUserAction([&] { SeriYeni(t); }); });
        // The helper is used inside this pass of the loop and may capture by reference. The
        // actions given to it live on, so they capture the side by value.
        auto seriDugmesi = [&](const char *aAd, const char *aBaslik, std::function<void()> aIs) {
            QAction *a = AddButton(onEk + QString::fromLatin1(aAd), QString::fromUtf8(aBaslik), false);
            t->SeriBar()->addAction(a);
            connect(a, &QAction::triggered, this, UserAction(std::move(aIs)));
        };
        seriDugmesi("SeriYeni", "Yeni", [this, t] { SeriYeni(t); });
        seriDugmesi("SeriSil", "Sil", [this, t] {
            TTakasTarafi::TSeriSatiri seri;
            // An empty TransientId marks a row that has not been saved, so there is nothing to
            // delete for it.
            if (t->OdakliSeri(seri) && !seri.TransientId.isEmpty())
                t->SeriModeli()->DeleteShown(t->Seriler()->currentIndex().row());
        });
        seriDugmesi("SeriKaydet", "Kaydet", [t] {
            // Moves the text of the open cell into the row first, otherwise the value typed last
            // would be missing from the post.
            t->Seriler()->PostEditor();
            if (t->SeriModeli()->IsEditing() && t->SeriModeli()->PostShown())
                t->SerileriYenile();
        });
        seriDugmesi("SeriVazgec", "Vezgeç", [t] {
            if (t->SeriModeli()->IsEditing())
                t->SeriModeli()->Cancel();
        });
        // A typed serial for the received side, whichever side's button.
        seriDugmesi("GeciciSeri", "Geçici Seri Girişi", [this, giris] {
            if (!giris)
                FAlinan->YeniSeri();
        });
        // The focus handler in TaraflariKur finds this action as prefix plus "Miad", so a new name
        // here must be changed there too.
        QAction *miad = AddButton(giris ? QStringLiteral("btnGirisMiad") : QStringLiteral("btnCikisMiad"),
                                  QStringLiteral("Miad Girişi"), false);
        t->SeriBar()->addAction(miad);
        connect(miad, &QAction::triggered, this, UserAction([this, t] { MiadGirisi(t); }));
        const QString lotPenceresi = giris ? QStringLiteral("TFTopluUtsGiris") : QStringLiteral("TFTopluUtsCikis");
        QAction *lot = AddButton(giris ? QStringLiteral("btnUtsLotGiris") : QStringLiteral("btnUtsLotCikis"),
                                 giris ? QStringLiteral("Üts Lot Giriş") : QStringLiteral("Üts Lot Çıkış"), false);
        t->SeriBar()->addAction(lot);
        lot->setVisible(aUts);
        lot->setEnabled(TWindowRegistry::Instance().IsRegistered(lotPenceresi));
        connect(lot, &QAction::triggered, this, UserAction([this, t] { UtsLot(t); }));
    }
}

TFTakas::~TFTakas()
{
    // The search box is a child widget and is destroyed after the members, FService included.
    // Taking its provider away now keeps it from holding on to services that are already gone.
    FsbeCari->SetProvider(nullptr);
    FService->FreeUnAttachedObjects();
}

void TFTakas::showEvent(QShowEvent *aEvent)
{
    TFRepoStokHareket::showEvent(aEvent);
    // The event comes again each time the window is shown; the work below belongs to the first
    // one, or the handlers would be connected twice.
    if (FGosterildi)
        return;
    FGosterildi = true;
    TasarimlariDoldur();
    HesapToplamlari();
    // The pharmacy's default swap account, unless a swap was asked for.
    if (!FTakasIleAcildi) {
        // The default account is used when its id is set and the account can still be found;
        // otherwise the window opens without one.
        const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
        if (p && p->DefTakasEczID > 0 && FService->FindTakasCarisiById(p->DefTakasEczID)) {
            FsbeCari->ShowItemId(p->DefTakasEczID);
            // Called directly because Changed is connected further down. That order also keeps the
            // default account from being loaded twice.
            RunUserAction([this] { CariDegisti(); });
        }
    }
    connect(FsbeCari, &TNorvik_cxSearchButtonEdit::Changed, this, UserAction([this] { CariDegisti(); }));
    // Emptying the text counts as a change of account too, so both sides are cleared with it.
    connect(FsbeCari, &QComboBox::editTextChanged, this, [this](const QString &aText) {
        if (aText.isEmpty())
            RunUserAction([this] { CariDegisti(); });
    });
    FsbeCari->setFocus();
}

void TFTakas::HandleFormKey(int &aKey)
{
    // F9 is used up here even when the action is disabled; setting the key to 0 marks it as
    // handled.
    if (aKey == Qt::Key_F9 && FSahisFaturasi) {
        aKey = 0;
        if (FSahisFaturasi->isEnabled())
            FSahisFaturasi->trigger();
        return;
    }
    TFRepoStokHareket::HandleFormKey(aKey);
}

// 0 stands for no account, which is why the callers test for a value above 0 before they work on
// the swap.
int TFTakas::CariId() const
{
    const TCariBase *cari = TarihCariFiltresi::SeciliCari(FsbeCari);
    return cari ? cari->Id() : 0;
}

void TFTakas::LoadEntity(int aId)
{
    // Set before the swap is looked up, so a request for a swap that is not found still keeps
    // showEvent from choosing the default account.
    FTakasIleAcildi = aId > 0;
    TTakas *takas = aId > 0 ? FService->GetById(aId) : nullptr;
    if (!takas || takas->CariId() <= 0)
        return;
    // The swap serves to find its account; CariDegisti then opens that account's open swap. The
    // call is direct because Changed may not be connected before the first show.
    FsbeCari->ShowItemId(takas->CariId());
    CariDegisti();
}

// Brings the whole window in line with the chosen account. The price headings take their text from
// the price box, so the box has to be set before FiyatBasliklari runs.
void TFTakas::CariDegisti()
{
    const int cari = CariId();
    if (cari <= 0) {
        FService->New(ttAcik);
        FAlinan->Bosalt();
        FVerilen->Bosalt();
    } else {
        FService->AcikTakasiAc(cari);
        // findData gives -1 for a basis that is not in the box, and std::max turns that into 0,
        // the first entry.
        const int tip = FcbxTakasFiyatTipi->findData(int(FService->Entity()->TakasFiyatTipi()));
        {
            // The box is showing the basis of the swap here, not changing it, so its signals are
            // held back.
            const QSignalBlocker engel(FcbxTakasFiyatTipi);
            FcbxTakasFiyatTipi->setCurrentIndex(std::max(tip, 0));
        }
        TarafYukle(FAlinan);
        TarafYukle(FVerilen);
    }
    FiyatBasliklari();
    HesapToplamlari();
    EskiTakasDugmesiniGuncelle();
    AltToplamlar();
    // What was filled in came from the stored swap and is no edit, so closing the window should
    // not ask about saving.
    InputControlManager()->SetModified(false);
}

void TFTakas::FiyatBasliklari()
{
    const QString baslik = FcbxTakasFiyatTipi->currentText();
    FAlinan->SetFiyatBasligi(baslik);
    FVerilen->SetFiyatBasligi(baslik);
}

void TFTakas::HesapToplamlari()
{
    double borc = 0, alacak = 0;
    // Without an account this is null and the labels show zeros instead of the figures of the
    // account before.
    TCariBase *cari = FService->FindTakasCarisiById(CariId());
    if (cari)
        TCKBHareketService::CariBorcAlacak(FService->ObjectManager(), cari->Id(), borc, alacak);
    FlblToplamBorc->setText(Tools::CurrToStrF(borc));
    FlblToplamAlacak->setText(Tools::CurrToStrF(alacak));
    if (!cari) {
        FlblBakiye->setText(Tools::CurrToStrF(0));
        return;
    }
    double bakiye = 0;
    QString tip;
    // The direction of the balance is told by the type text and not by a sign: a debit of 150 and
    // a credit of 200 pass in -50, and std::abs below makes sure no minus is shown.
    Tools::SetBalanceAndBalanceType(borc - alacak, bakiye, tip);
    FlblBakiye->setText(Tools::CurrToStrF(std::abs(bakiye)) + u' ' + tip);
}

void TFTakas::EskiTakasDugmesiniGuncelle()
{
    // Shown while the account has unsettled swaps with a balance left in
    // the earlier program's data.
    TCari *cari = CariId() > 0 ? FService->FindCariById(CariId()) : nullptr;
    bool goster = false;
    // FbId is the account's key in the earlier data; below 1 there is nothing to look up. The
    // settled flag spares the query once btnEskiTakasBakiyeClick has set it.
    if (cari && cari->FbId() >= 1 && !cari->EskiTakaslarUzlasildi()) {
        const TFBTakasToplamlari t = TTakasService::FBTakasToplamlari(FService->GetFBTakasEkstresi(cari->FbId()));
        // Less than half a hundredth counts as zero: a rounding rest of 0.004 keeps the button
        // hidden, a balance of 0.01 shows it.
        if (std::abs(t.Bakiye()) >= 0.005) {
            double bakiye = 0;
            QString tip;
            Tools::SetBalanceAndBalanceType(t.Bakiye(), bakiye, tip);
            FbtnEskiTakasBakiye->setText(QStringLiteral("Önceden Kalan Uzlaşılmamış Takaslar\n(") +
                                         Tools::CurrToStrF(std::abs(bakiye)) + u' ' + tip + u')');
            goster = true;
        }
    }
    FbtnEskiTakasBakiye->setVisible(goster);
}

void TFTakas::btnEskiTakasBakiyeClick()
{
    TCari *cari = CariId() > 0 ? FService->FindCariById(CariId()) : nullptr;
    if (!cari || cari->FbId() < 1)
        return;
    const QString pencere = QStringLiteral("TFFBTakasEkstresi");
    if (!TWindowRegistry::Instance().IsRegistered(pencere))
        return;
    const std::shared_ptr<TFormResult> sonuc =
        TFRepoHareket::Execute(pencere, this, cari->FbId(), false, true, {}, fskModal);
    // "Sil Uzlaş": the old swaps count as settled from now on.
    if (sonuc && sonuc->Result() == 1) {
        cari->SetEskiTakaslarUzlasildi(true);
        FService->CariService().Save(cari);
    }
    // Run whatever the window returned; after a settlement the flag set above makes it hide the
    // button.
    EskiTakasDugmesiniGuncelle();
}

void TFTakas::Getir()
{
    if (CariId() <= 0)
        return;
    // Another window may have moved lines in or out meanwhile.
    FService->AcikTakasiAc(CariId());
    // FService skips its automatic refresh, so the lines are read again explicitly. A swap with id
    // 0 has not been saved and has no stored lines.
    if (FService->Entity()->Id() > 0)
        FService->RefreshStokFisHareket();
    TarafYukle(FAlinan);
    TarafYukle(FVerilen);
    AltToplamlar();
}

// Fills one side from FService. The focus goes to the last line if aSonSatir is set, else to
// aOdak, else to the line that had it before.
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
    // Checked for an empty list because back() on one is undefined; the date range can leave no
    // line at all.
    if (aSonSatir && !kayitlar.empty())
        odak = kayitlar.back()->TransientId;
    aTaraf->Goster(kayitlar, odak);
}

void TFTakas::KodOku(TTakasTarafi *aTaraf, const TKarekod &aKod)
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
    // Shown after the reload, so the new line is visible behind the message.
    if (!mesajlar.isEmpty())
        Tools::MessageDialog(QStringLiteral("Hata"), mesajlar.join(QStringLiteral("\r\n")));
}

void TFTakas::SatirSil(TTakasTarafi *aTaraf)
{
    const QString id = aTaraf->OdakliTransientId();
    if (id.isEmpty())
        return;
    // The right is checked before the question, so a user without it is not asked to confirm
    // something that cannot be done.
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatSil, TTakasService::YetkiBolumu());
    if (!Tools::YNSor(QStringLiteral("Silmek İstediğinize Eminmisiniz?"), QStringLiteral("Onay")))
        throw EAbort();
    // A refusal (a pack notified to device tracking, a pack that left the
    // stock) is shown and the line stays.
    try {
        FService->DeleteStokHareketiByTransientId(id);
        FService->Save();
    } catch (...) {
        // The line may already be gone from memory when Save refuses. The stored state is read
        // back and shown before the exception goes on, so the grid does not hide a line that still
        // exists.
        KayitliHalineDon();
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
    // Marks on one side are enough; a swap may be reconciled with goods from one direction.
    if (alinan.isEmpty() && verilen.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Hata"), QStringLiteral("Uzlaşmak İçin En Az Bir İlaç İşaretli Olmalıdır!"));
        return;
    }
    // Reconciling makes a new reconciled swap.
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatYeni, TTakasService::YetkiBolumu());
    if (!Tools::YNSor(QStringLiteral("İşaretlenen İlaçlar İçin Uzlaşılacaktır! Onaylıyormusunuz?"),
                      QStringLiteral("Onay")))
        throw EAbort();
    // The records carry just the id and the mark; the service has to find the lines by these ids.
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
    // The result is set on these records, so they go straight to Goster. TarafYukle would fetch
    // new ones and put the old marks back over it.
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
    // A marked line takes precedence; the focused one is used when there are no marks.
    if (idler.isEmpty() && !taraf->OdakliTransientId().isEmpty())
        idler << taraf->OdakliTransientId();
    const TOwningList<TStokHareketiDto> kayitlar =
        taraf->Yon() == shrtGiris ? FService->GetStokHareketleriGiris() : FService->GetStokHareketleriCikis();
    auto satirlar = PencereAraclari::ResmiFaturaSatirlari(kayitlar, idler);
    Ac(kSahisFaturasi,
       {{QStringLiteral("OwnerStokFisTipi"), int(sftTakas)},
        {QStringLiteral("SelectedCariID"), CariId() > 0 ? CariId() : -1},
        PencereAraclari::ResmiFaturaSatirParametresi(std::move(satirlar))},
       false);
}

void TFTakas::btnPrintClick()
{
    // The received lines for "Alınan İlaçlar(Varsayılan)", else the given
    // ones, as "Rapor Hareketleri".
    const QString tasarim = FcbxRaporTasarim->currentText();
    // The columns and the values added below are matched by position, so a column added here needs
    // its value at the same place in the QVariantList.
    TRaporVeriSeti veri{QStringLiteral("Rapor Hareketleri"),
                        {{QStringLiteral("IslemTarihi"), QMetaType::QDateTime, 0},
                         {QStringLiteral("Barkod"), QMetaType::QString, 0},
                         {QStringLiteral("UrunAdi"), QMetaType::QString, 0},
                         {QStringLiteral("Miktar"), QMetaType::Double, 0},
                         {QStringLiteral("MalFazlasi"), QMetaType::Double, 0},
                         {QStringLiteral("Fiyat"), QMetaType::Double, 0},
                         {QStringLiteral("Tutar"), QMetaType::Double, 0}},
                        {}};
    // Takes the lines as shown, so the date range limits the print-out while the marks do not.
    for (const auto &k : (tasarim == kAlinanTasarim ? FAlinan : FVerilen)->GosterilenKayitlar())
        veri.Satirlar << QVariantList{k->IslemTarihi, k->Barkod, k->UrunAdi, k->Miktar,
                                      k->MalFazlasi,  k->Fiyat,  k->Tutar};
    const QString unvan = TTakasService::TakasCarisiAdi(FService->FindTakasCarisiById(CariId()));
    QList<TRaporVeriSeti> veriSetleri{veri};
    // With no design chosen the default for given goods is used, which fits the side picked above:
    // whatever is not the received design prints the given lines.
    PencereAraclari::RaporOnizle(this, veriSetleri,
                                 {{QStringLiteral("RaporBolumAdi"), kRaporBolumu},
                                  {QStringLiteral("RaporTasarimAdi"), tasarim.isEmpty() ? kVerilenTasarim : tasarim},
                                  {QStringLiteral("RaporBaslik"), unvan},
                                  {QStringLiteral("AskForTasarimAdi"), true}});
    // A design may have been saved in the preview under a new name, so the list is read again.
    TasarimlariDoldur();
}

void TFTakas::TasarimlariDoldur()
{
    // Remembered before clear() empties the box. If the name is gone afterwards, as after a
    // deletion, the first design is chosen, or -1 when there is none.
    const QString onceki = FcbxRaporTasarim->currentText();
    FcbxRaporTasarim->clear();
    for (const TRaporTasarim *t : FTasarimService->GetAllByAdi(kRaporBolumu))
        FcbxRaporTasarim->addItem(t->Adi());
    const int i = FcbxRaporTasarim->findText(onceki);
    FcbxRaporTasarim->setCurrentIndex(i >= 0 ? i : (FcbxRaporTasarim->count() > 0 ? 0 : -1));
}

void TFTakas::btnTasarimSilClick()
{
    const QString ad = FcbxRaporTasarim->currentText();
    if (ad.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Hata"), QStringLiteral("Bir tasarım seçiniz!"));
        return;
    }
    if (ad == kAlinanTasarim || ad == kVerilenTasarim) {
        Tools::MessageDialog(QStringLiteral("Hata"), QStringLiteral("Varsayılan Tasarımı Silemezsiniz!"));
        return;
    }
    if (!Tools::YNSor(u'[' + ad + QStringLiteral("] Adlı Tasarım Silinecektir! Onaylıyormusunuz?"),
                      QStringLiteral("Onay")))
        throw EAbort();
    // Null if the design no longer exists; refilling the list then removes its name all the same.
    if (TRaporTasarim *t = FTasarimService->GetByAdi(kRaporBolumu, ad))
        FTasarimService->Delete(t);
    TasarimlariDoldur();
}

void TFTakas::btnItsOnayClick()
{
    TFRepoStokHareket::btnItsOnayClick();
    TakasPencereleri::ItsBildir(*this, *FService, *FAlinan, *FVerilen, false);
    AltToplamlar();
}

void TFTakas::btnItsHayirClick(QAction *aSender)
{
    TTakasTarafi *t = OdakliTaraf();
    // Must run before ITSDurum() is passed on below, as it is given the clicked action to change
    // that state.
    ITSDurumDegistir(aSender, t->Seriler());
    TTakasTarafi::TSeriSatiri seri;
    const bool var = t->OdakliSeri(seri);
    // The focused serial or its line's serials; the whole swap for both sides.
    FService->UpdateItsBildirim(ITSDurum(), aSender->data().toInt(), var ? seri.TransientId : QString(), shrtHepsi);
    FAlinan->SerileriYenile();
    FVerilen->SerileriYenile();
}

void TFTakas::btnItsKontrolClick()
{
    if (!FService->ITSKontrol())
        return;
    // Works on the lines as shown, so narrowing the date range narrows the check. Both lists are
    // passed by address and have to outlive the request's creation.
    const TOwningList<TStokHareketiDto> giris = FAlinan->GosterilenKayitlar();
    const TOwningList<TStokHareketiDto> cikis = FVerilen->GosterilenKayitlar();
    std::unique_ptr<TITSIslemleriDto> istek = FService->TakasITslemleriDto(&giris, &cikis, false);
    FService->UrunDogrulama(*istek);
    ItsSonucunuGoster(*istek);
}

namespace {

void UtsBildirimi(const QString &aBaslik, const QString &aMetin, unsigned aRgb)
{
    TNotification n;
    n.Title = aBaslik;
    n.Text = aMetin;
    n.Rgb = aRgb;
    n.TimeOut = 3;
    Tools::Interaction().Notify(n);
}

// "UTS BILGI", "UTS UYARI", "UTS HATA" by the message's type.
void UtsMesaji(const TMSJ &aMesaj, const QString &aOnEk)
{
    // A type that is neither error nor warning is shown as information.
    if (aMesaj.TIP == mtUtsHata)
        UtsBildirimi(aOnEk + QStringLiteral("HATA"), aMesaj.MET, TNotification::ErrorRgb);
    else if (aMesaj.TIP == mtUtsUyari)
        UtsBildirimi(aOnEk + QStringLiteral("UYARI"), aMesaj.MET, TNotification::WarningRgb);
    else
        UtsBildirimi(aOnEk + QStringLiteral("BILGI"), aMesaj.MET, TNotification::InfoRgb);
}

} // namespace

// Notifies the chosen lines of one side to device tracking, or cancels that, and shows the first
// message returned for each serial.
void TFTakas::UtsBildir(bool aIptal)
{
    try {
        const TakasPencereleri::TSecilenSatirlar secim = TakasPencereleri::SecilenSatirlar(*FAlinan, *FVerilen);
        // One call handles one side, and received goods go first: with 2 received and 3 given
        // lines chosen, the 2 are sent. The given side is taken when no received line is chosen.
        const bool verilen = secim.Alinan.isEmpty() && !secim.Verilen.isEmpty();
        const TUtsTakasTipi taraf = verilen ? ttVerilen : ttAlinan;
        std::unique_ptr<TUTSIslemleriDto> istek =
            FService->TakasUtsIstegi(verilen ? secim.Verilen : secim.Alinan, taraf, aIptal);
        FService->TakasUtsBildir(*istek, aIptal, taraf);
        for (const auto &item : istek->SeriItemsDtoList) {
            // An item without an answer has no front() to read and is passed over.
            if (!item->ResultDto || item->ResultDto->MSJList.empty())
                continue;
            const TMSJ &mesaj = *item->ResultDto->MSJList.front();
            // Messages other than this one error code are shown as they are, and the loop goes on
            // with the next item.
            if (mesaj.TIP != mtUtsHata || mesaj.KOD != QLatin1String("UTS-H171")) {
                UtsMesaji(mesaj, QStringLiteral("UTS "));
                continue;
            }
            // No giving notification matched the receipt: the user may pick one.
            const QString verme = TakipSonuclari::UtsAlmaBildirimiSec(this, *item->ResultDto);
            // Nothing picked leaves this item as it is; the remaining ones are still handled.
            if (verme.isEmpty())
                continue;
            const IUTSService::TResult sonuc = FService->TakasUtsAlmaBildirByVermeBildirimId(
                *item, verme, istek->FisBilgiDto->KurumNumarasi);
            if (sonuc && !sonuc->MSJList.empty())
                UtsMesaji(*sonuc->MSJList.front(),
                          sonuc->MSJList.front()->TIP == mtUtsBilgi ? QStringLiteral("UTS  ") : QStringLiteral("UTS "));
        }
    } catch (const EAbort &) {
        // Caught ahead of std::exception so that a step the user has declined does not appear as
        // an error notice.
        throw;
    } catch (const std::exception &e) {
        UtsBildirimi(QStringLiteral("UTS Hata"), HataMesaji(e), TNotification::ErrorRgb);
        return;
    }
    // Read again because the notification can change what the lines and their serials show.
    TarafYukle(FAlinan);
    TarafYukle(FVerilen);
    AltToplamlar();
}

// Puts the account and the focused product into the shared context list and tells whether there is
// a product. The account is written first, as -1 when none is chosen, so it is up to date even
// when the result is false.
bool TFTakas::PublishContext()
{
    TBStringList &context = GlobalContextList();
    context.SetValue(QStringLiteral("ActiveCariID"), QString::number(CariId() > 0 ? CariId() : -1));
    TTakasTarafi *t = OdakliTaraf();
    const kalmora::ui::TGridModel *m = t->SatirModeli();
    const int row = t->Satirlar()->currentIndex().row();
    if (row < 0 || row >= m->rowCount())
        return false;
    const int stokId = m->FieldValue(row, QStringLiteral("StokId")).toInt();
    if (stokId < 1)
        return false;
    context.SetValue(QStringLiteral("ActiveStokID"), QString::number(stokId));
    context.SetValue(QStringLiteral("StokBarkod"), m->FieldValue(row, QStringLiteral("Barkod")).toString());
    context.SetValue(QStringLiteral("StokAdi"), m->FieldValue(row, QStringLiteral("UrunAdi")).toString());
    return true;
}

// The received side is the answer whenever the focus is not inside the given one, also when it is
// on a toolbar or nowhere, so the result is not null once the sides are built.
TTakasTarafi *TFTakas::OdakliTaraf() const
{
    return FVerilen->isAncestorOf(QApplication::focusWidget()) ? FVerilen : FAlinan;
}

// Applies the chosen price basis in one of three ways: without an account just the headings
// change, with no lines shown the basis is stored, otherwise the shown lines are repriced.
void TFTakas::FiyatTipiDegisti()
{
    const auto tip = TTakasFiyatTipi(FcbxTakasFiyatTipi->currentData().toInt());
    TTakas *takas = FService->Entity();
    if (!takas || CariId() <= 0) {
        FiyatBasliklari();
        return;
    }
    TOwningList<TStokHareketiDto> giris = FAlinan->GosterilenKayitlar();
    TOwningList<TStokHareketiDto> cikis = FVerilen->GosterilenKayitlar();
    if (giris.empty() && cikis.empty()) {
        // Nothing to reprice: the basis prices the next lines.
        takas->SetTakasFiyatTipi(tip);
        // A swap not saved yet keeps the basis in memory; saving here would store an empty
        // document.
        if (takas->Id() > 0)
            FService->Save();
        FiyatBasliklari();
        return;
    }
    {
        // Declared in a block of its own, so the progress display is gone before the grids are
        // loaded again.
        std::unique_ptr<IProgress> ilerleme = Tools::Interaction().BeginProgress(
            QStringLiteral("Takas"), QStringLiteral("Fiyatlar Güncelleniyor..."), int(giris.size() + cikis.size()), false);
        int adim = 0;
        bool alinan = true;
        const int alinanSayisi = int(giris.size());
        ilerleme->SetCaption(QStringLiteral("Takas"), QStringLiteral("Alınan İlaç Fiyatları Güncelleniyor..."));
        FService->FiyatTipiniUygula(giris, cikis, tip, [&](const QString &aUrunAdi) {
            // Counts on the received lines being reported first. With 2 received and 3 given
            // lines, the third call arrives with adim at 2 and switches the caption; with none
            // received the first call does.
            if (alinan && adim >= alinanSayisi) {
                alinan = false;
                ilerleme->SetCaption(QStringLiteral("Takas"), QStringLiteral("Verilen İlaç Fiyatları Güncelleniyor..."));
            }
            ilerleme->Update(++adim, aUrunAdi);
        });
    }
    TarafYukle(FAlinan);
    TarafYukle(FVerilen);
    FiyatBasliklari();
    AltToplamlar();
    InputControlManager()->SetModified(false);
}

void TFTakas::UrunFiyatlariniGuncelle()
{
    TOwningList<TStokHareketiDto> giris = FAlinan->GosterilenKayitlar();
    TOwningList<TStokHareketiDto> cikis = FVerilen->GosterilenKayitlar();
    if (giris.empty() && cikis.empty())
        return;
    // Checked after the test for lines, so an empty window ends quietly instead of refusing the
    // user.
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatDuzelt, TTakasService::YetkiBolumu());
    FService->UrunFiyatlariniGuncelle(giris, cikis);
    TarafYukle(FAlinan);
    TarafYukle(FVerilen);
    AltToplamlar();
}

void TFTakas::SeriBilgileri(bool aDosya)
{
    // Goes by marks alone: a line that merely has the focus is not enough here, unlike for the
    // personal invoice.
    const QStringList secili = OdakliTaraf()->SeciliTransientIdler();
    if (secili.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Seçili ürün bulunamadı!"));
        return;
    }
    // The serials come from the document lines in FService, so these are read again before they
    // are listed.
    FService->RefreshStokFisHareket();
    if (aDosya) {
        const QString dosya = KareBarkodDosyasi();
        // Writing a file does not create its folder, so the path is made first.
        QDir().mkpath(QFileInfo(dosya).absolutePath());
        KareBarkodDosyasiYaz(dosya, FaturaSeriSatirlari(*FService, secili));
        Tools::MessageDialog(QStringLiteral("Bilgi"), QStringLiteral("Serileriniz başarıyla ") +
                                                          QDir::toNativeSeparators(dosya) +
                                                          QStringLiteral(" dosyaya kaydedildi!"));
        return;
    }
    const QList<TRaporSeriMiadDto> seriler = StokFisSeriBilgileri(*FService, secili);
    // A swap has no patient, so the report gets an empty one; the account's name takes the place
    // of the institution.
    const TRaporHastaDto hasta;
    TRaporKurumDto kurum;
    kurum.HesapUnvani = FsbeCari->currentText();
    const QList<TRaporVeriSeti> veriSetleri = TSeriBilgileriRaporu::VeriSetleri(seriler, &hasta, &kurum);
    PencereAraclari::RaporOnizle(this, veriSetleri,
                                 {{QStringLiteral("RaporBolumAdi"), TSeriBilgileriRaporu::Bolum()},
                                  {QStringLiteral("RaporTasarimAdi"), TSeriBilgileriRaporu::TasarimAdi()}});
}

// Answers a code entered in a line. 0 means nothing was taken, 1 that aSatir has been filled for
// the user to go on with, and 2 that the code was dealt with here and the line is not needed.
int TFTakas::SatirBarkodu(TTakasTarafi *aTaraf, const QString &aKod, TStokHareketiDto &aSatir)
{
    // Split once: a scanned pack goes on to the service as this record.
    const TKarekod kod = TKarekod::Coz(aKod);
    const QString &barkod = kod.Barkod;
    // A copy, unlike its neighbours, because it may be cleared below while kod has to stay whole
    // for KodOku.
    QString seriNo = kod.SeriNo;
    const QString &partiNo = kod.PartiNo;
    const QDate &miad = kod.MiadTarihi;
    TStok *stok = barkod.isEmpty() ? nullptr : FService->FindStokByBarkod(barkod);
    if (!stok) {
        // Defined now (its pack data kept) or picked (without them).
        bool yeni = false;
        const int id = StokTanimlama::Tanimla({QStringLiteral("Kod"), aKod}, yeni);
        stok = id > 0 ? FService->FindStokById(id) : nullptr;
        if (!stok)
            return 0;
        // The serial belongs to the scanned code and not to the different product the user picked,
        // so it must not be booked on that one.
        if (!yeni)
            seriNo.clear();
    }
    // Tools::EmptyDate() is a valid QDate that stands for "no date", so isValid() alone would let
    // it through as an expiry.
    const QDateTime miadTarihi =
        miad.isValid() && miad != Tools::EmptyDate() ? QDateTime(miad, QTime(0, 0)) : QDateTime();
    const bool seri = !seriNo.isEmpty();
    // The tests run from left to right: the user is asked just for a serial on the received side
    // that shows as given by a swap, and a "no" ends the entry.
    if (seri && aTaraf == FAlinan && FService->TakasCikisiGorunuyor(stok->Id(), seriNo, miadTarihi) &&
        !Tools::YNSor(TTakasService::TakasCikisiSorusu(seriNo), QStringLiteral("Onay")))
        return 0;
    const double fiyat = FService->TakasFiyatiHesapla(
        stok, QDateTime::currentDateTime(), TTakasFiyatTipi(FcbxTakasFiyatTipi->currentData().toInt()));
    // A price of 12.50 queues the write and returns 2, and a price of -1 returns 2 without a
    // write. A price of 0 falls through to an ordinary line that keeps the serial, so the user can
    // enter the price.
    if (seri && fiyat != 0) {
        // A scanned pack: written at once (a negative price writes nothing).
        if (fiyat > 0)
            QMetaObject::invokeMethod(
                this, [this, aTaraf, kod] { RunUserAction([&] { KodOku(aTaraf, kod); }); }, Qt::QueuedConnection);
        // The write above is queued because KodOku reloads this very grid, which is still busy
        // with the entry that called here. kod is captured by value to last until then.
        return 2;
    }
    UrunSatiri(stok, fiyat, aSatir);
    // Without a serial the pack fields stay blank; a lot or expiry alone would describe a pack
    // nobody identified.
    aSatir.SeriBarkod = seri ? barkod : QString();
    aSatir.SeriNo = seriNo;
    aSatir.PartiNo = seri ? partiNo : QString();
    aSatir.MiadTarihi = seri ? miadTarihi : QDateTime();
    return 1;
}

// Shared by the scanned and the picked product, so both start with quantity 1. Barkod is the
// product's own first barcode; the scanned one, which may differ, is kept in SeriBarkod.
void TFTakas::UrunSatiri(const TStok *aStok, double aFiyat, TStokHareketiDto &aSatir)
{
    aSatir.StokId = aStok->Id();
    aSatir.Barkod = aStok->Barkod1();
    aSatir.UrunAdi = aStok->UrunAdi();
    aSatir.Miktar = 1;
    aSatir.KdvOrani = aStok->KdvOrani();
    aSatir.BrutFiyat = aFiyat;
}

void TFTakas::UrunSec(TTakasTarafi *aTaraf)
{
    kalmora::ui::TGridModel *m = aTaraf->SatirModeli();
    // The row is remembered because the choice from the list fills the line being edited; it is
    // compared again once the list has closed.
    const int satir = m->EditRow();
    if (!m->IsEditing() || satir < 0)
        return;
    const auto secim = TFRepoSecim::ExecuteAsSelector(QStringLiteral("TFStokSec"), this);
    if (!secim || secim->Result() != FormResultCode::Ok || secim->SelectedItems().isEmpty())
        return;
    // The line may have gone while the list was open.
    if (!m->IsEditing() || m->EditRow() != satir)
        return;
    TStok *stok = FService->FindStokById(secim->SelectedItems().first());
    if (!stok)
        return;
    TStokHareketiDto d;
    UrunSatiri(stok,
               FService->TakasFiyatiHesapla(stok, QDateTime::currentDateTime(),
                                            TTakasFiyatTipi(FcbxTakasFiyatTipi->currentData().toInt())),
               d);
    aTaraf->SatiriDoldur(1, d);
}

void TFTakas::SatirKaydet(TTakasTarafi *aTaraf, TStokHareketiDto &aSatir)
{
    FService->SatirKaydet(aSatir);
    // Copied, since aSatir belongs to the caller and may be gone when the queued reload runs.
    const QString id = aSatir.TransientId;
    // Read again once the grid has finished its post.
    QMetaObject::invokeMethod(
        this,
        [this, aTaraf, id] {
            TarafYukle(aTaraf, id);
            AltToplamlar();
            InputControlManager()->SetModified(false);
        },
        Qt::QueuedConnection);
}

// Drops what was not saved and reads the stored lines again. Used after a refused change, so that
// a later Save does not carry the refused part along. A swap with id 0 has nothing stored to read.
void TFTakas::KayitliHalineDon()
{
    FService->FreeUnAttachedObjects();
    if (FService->Entity() && FService->Entity()->Id() > 0)
        FService->RefreshStokFisHareket();
}

// Starts a new serial for the focused line: by lot for a tracked device, as a typed row for
// received goods, from the packs in stock for given ones. Before picking, the quantity check gets
// the count as it would be with one more serial: a line of 2 plus 1 free that has 3 serials is
// checked as 3 against 4.
void TFTakas::SeriYeni(TTakasTarafi *aTaraf)
{
    const QString id = aTaraf->OdakliTransientId();
    TStokHareket *h = id.isEmpty() ? nullptr : FService->FindStokHareketByTransientId(id);
    if (!h)
        return;
    // Devices under device tracking come by their lots.
    if (h->Stok() && h->Stok()->Uts() && TDM::IsUtsReadyToUse()) {
        UtsLot(aTaraf);
        return;
    }
    const QString secici = QStringLiteral("TFStokSeriSec");
    // A line without a product has no stock to pick from, and without the picker's class there is
    // no window to pick in, so both lead to typing.
    if (aTaraf == FAlinan || !h->Stok() || !TWindowRegistry::Instance().IsRegistered(secici)) {
        aTaraf->YeniSeri();
        return;
    }
    // Given goods come from the stock: the packs are picked there.
    TFRepoStokHareket::StokSeriMiktarKontrol(h->Miktar() + h->MalFazlasi(), h->SeriMiadHareketleri().Count() + 1);
    const std::shared_ptr<TSelectionResult<int>> secim = TFRepoStokHareket::SatirSerisiSec(this, *h);
    if (!secim || secim->Result() != 1) {
        // Nothing picked: a row to type the serial into.
        aTaraf->YeniSeri();
        return;
    }
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatYeni, TTakasService::YetkiBolumu());
    QStringList hatalar;
    for (const int seriId : secim->SelectedItems()) {
        const TSeriMiad *seri = FService->GetSeriById(seriId);
        if (!seri)
            continue;
        // Each pack is tried for itself, so one refusal does not keep the others out. EAbort ends
        // the whole step before anything is saved.
        try {
            FService->AddUpdateSeriMiadHareketi(id, QString(), shrtCikis, seri->Barkod(), seri->SeriNo(),
                                                seri->PartiNo(), seri->MiadTarihi(), false, QString(), -1, seri->Id(),
                                                false, QString(), false);
        } catch (const EAbort &) {
            throw;
        } catch (const std::exception &e) {
            hatalar << HataMesaji(e);
        }
    }
    // One save for the packs accepted above; the messages wait until it is done, so an open dialog
    // does not hold it up.
    FService->Save();
    for (const QString &hata : std::as_const(hatalar))
        Tools::MessageDialog(QStringLiteral("Hata"), hata);
    TarafYukle(aTaraf, id);
    AltToplamlar();
}

void TFTakas::SeriKaydet(TTakasTarafi *aTaraf, const TTakasTarafi::TSeriSatiri &aSeri)
{
    TStokHareket *h = FService->FindStokHareketByTransientId(aSeri.SatirTransientId);
    // A serial hangs on its product line, so a line not yet known to the service has to be entered
    // first.
    if (!h)
        throw Exception(QStringLiteral("Seri girmek için önce ürün satırını giriniz."));
    // An empty TransientId means a new serial and asks for the right to add, otherwise the right
    // to change.
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(aSeri.TransientId.isEmpty() ? yatYeni : yatDuzelt,
                                                            TTakasService::YetkiBolumu());
    const bool giris = aTaraf == FAlinan;
    // A pack that shows as given by a swap stays an exit when received.
    if (giris && FService->TakasCikisiGorunuyor(h->Stok() ? h->Stok()->Id() : 0, aSeri.SeriNo, aSeri.MiadTarihi) &&
        !Tools::YNSor(TTakasService::TakasCikisiSorusu(aSeri.SeriNo), QStringLiteral("Onay"))) {
        // Declined: the typed row goes.
        QMetaObject::invokeMethod(
            aTaraf,
            [aTaraf] {
                if (aTaraf->SeriModeli()->IsEditing())
                    aTaraf->SeriModeli()->Cancel();
            },
            Qt::QueuedConnection);
        throw EAbort();
    }
    try {
        // An empty barcode is replaced by the product's first one, so a serial can be typed
        // without it.
        FService->AddUpdateSeriMiadHareketi(aSeri.SatirTransientId, aSeri.TransientId, giris ? shrtGiris : shrtCikis,
                                            aSeri.Barkod.isEmpty() && h->Stok() ? h->Stok()->Barkod1() : aSeri.Barkod, aSeri.SeriNo,
                                            aSeri.PartiNo, aSeri.MiadTarihi, false, QString(), -1, 0, false, QString(),
                                            false);
        FService->Save();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        // Nothing of the refused row stays in memory.
        KayitliHalineDon();
        Tools::MessageDialog(QStringLiteral("Hata"), HataMesaji(e));
        throw EAbort();
    }
    InputControlManager()->SetModified(false);
}

// Deletes a saved serial after the right and the question; each way of refusing ends in an
// exception, which tells the grid to keep the row.
void TFTakas::SeriSil(TTakasTarafi *aTaraf, const TTakasTarafi::TSeriSatiri &aSeri)
{
    Q_UNUSED(aTaraf);
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatSil, TTakasService::YetkiBolumu());
    if (!Tools::YNSor(QStringLiteral("Silmek İstediğinize Eminmisiniz?"), QStringLiteral("Onay")))
        throw EAbort();
    // A refusal (a pack notified to device tracking) is shown and the row stays.
    try {
        FService->DeleteSeriMiadHareketiByTransientId(aSeri.SatirTransientId, aSeri.TransientId);
        FService->Save();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        // The serial may already be out of the line in memory when Save fails, so the lines are
        // read again.
        KayitliHalineDon();
        Tools::MessageDialog(QStringLiteral("Hata"), HataMesaji(e));
        throw EAbort();
    }
}

void TFTakas::MiadGirisi(TTakasTarafi *aTaraf)
{
    const QString id = aTaraf->OdakliTransientId();
    if (id.isEmpty())
        return;
    // The address travels as a plain number, so the receiver must turn it back into exactly the
    // type it was made from. The cast to TStokFisServiceCore fixes that type whatever the layout
    // of TTakasService.
    TFRepoHareket::Execute(QStringLiteral("TFTopluMiadGirisi"), this, 0, false, false,
                           TFormParameters{{QStringLiteral("StokHarTransID"), id},
                                           {QStringLiteral("OwnerStokFisTipi"), int(sftTakas)},
                                           {QStringLiteral("StokFisServicePointer"),
                                            quintptr(static_cast<TStokFisServiceCore *>(FService.get()))}},
                           fskModal);
    // Loaded again with the same line in focus, as the window works on the service directly and
    // may have changed its serials.
    TarafYukle(aTaraf, id);
    AltToplamlar();
}

// Opens the lot window for the focused line and does nothing without a line or when the window
// class is not registered. SeriYeni comes here too for tracked devices.
void TFTakas::UtsLot(TTakasTarafi *aTaraf)
{
    const bool giris = aTaraf == FAlinan;
    const QString pencere = giris ? QStringLiteral("TFTopluUtsGiris") : QStringLiteral("TFTopluUtsCikis");
    const QString id = aTaraf->OdakliTransientId();
    if (id.isEmpty() || !TWindowRegistry::Instance().IsRegistered(pencere))
        return;
    // The lot exit works on a document kind whose packs go out.
    TFRepoHareket::Execute(pencere, this, 0, false, false,
                           TFormParameters{{QStringLiteral("StokHarTransID"), id},
                                           {QStringLiteral("OwnerStokFisTipi"),
                                            giris ? int(sftTakas) : int(sftPerakendeSatis)},
                                           {QStringLiteral("StokFisServicePointer"),
                                            quintptr(static_cast<TStokFisServiceCore *>(FService.get()))}},
                           fskModal);
    TarafYukle(aTaraf, id);
    AltToplamlar();
}

// Opens a window by class name and quietly does nothing if the class is not registered. The
// callers that pass the address of FService ask for a modal window, so it cannot outlast the
// service it uses.
void TFTakas::Ac(const QString &aSinif, const TFormParameters &aParametreler, bool aModal)
{
    if (!TWindowRegistry::Instance().IsRegistered(aSinif))
        return;
    TFRepoHareket::Execute(aSinif, this, 0, false, false, aParametreler, aModal ? fskModal : fskNone);
}
