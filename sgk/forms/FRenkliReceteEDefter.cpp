/*
 * Compares the pharmacy's stock and serials with the ledger of the coloured prescription site and
 * notifies ITS about selected packs. Choosing a ledger runs TipYukle, which reads one prescription
 * type from the site, adds the local quantities and appends to FUrunler and FSeriler;
 * UrunleriGoster then filters the products and SerileriGoster the serials of the focused one.
 * These two stores only grow while the window lives, and grid rows point back into them by a
 * stored index. The buttons work on the selection of the open serial tab, except for goods
 * receipt, which has its own list.
 */
#include "sgk/forms/FRenkliReceteEDefter.h"
#include "ui/BantliBaslik.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsGS1.h"
#include "common/web/ToolsCookies.h"
#include "common/widgets/ToolsWindows.h"
#include "data/Stok.h"
#include "stock/StokService.h"
#include "data/AppManager.h"
#include "db/connection/DBConnection.h"
#include "db/connection/DataConnection.h"
#include "platform/orm/ObjectManager.h"
#include "platform/orm/Statement.h"
#include "sgk/RenkliReceteStokKontrol.h"
#include "sgk/web/SayfaOkuyucu.h"
#include "stock/ITSIslemleriDto.h"
#include "stock/TakipIstemcileri.h"
#include "tracking/forms/FITSSonuc2.h"
#include "ui/DevExpressHelpers.h"

#include <QDir>
#include <QMenu>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Pairs a ledger's caption with its type number.
struct TDefter {
    const char *Aciklama;
    int Tip;
};
// The position in this table is the row in the list widget; DefterSec looks the type up by it, so
// row 1 gives type 5. Type 7 stands for expired drugs and is put together from the others.
const TDefter kDefterler[] = {{"Uyuşturucu İlaçlar(Kırmızı)", 2}, {"Psikotrop İlaçlar(Yeşil)", 5},
                              {"Kan Ürünü olan İlaçlar(Mor)", 4}, {"Hemofili İlaçlar(Turuncu)", 3},
                              {"Kontrole Tabi İlaçlar", 6},        {"Miadı Geçmiş İlaçlar", 7}};
// Expired drugs are no type of the site: its types are walked in this order.
const int kMiadiDolanTipleri[] = {2, 5, 4, 3, 6};

// The captions are indexed by TListe, so their order has to follow that enumeration.
const char *const kListeAdlari[] = {"Renkli Reçete Stok", "Aradaki Ürün", "Stokta Olup Miadı Dolan",
                                    "Rafda Olmayan Deaktif Edilecek Seriler "};

QTableWidget *Tablo(QWidget *aParent, const QString &aAd, const QStringList &aBasliklar, bool aCokluSecim)
{
    auto *t = new QTableWidget(0, int(aBasliklar.size()), aParent);
    t->setObjectName(aAd);
    t->setHorizontalHeaderLabels(aBasliklar);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(aCokluSecim ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

void Hucre(QTableWidget *t, int r, int c, const QString &aMetin)
{
    t->setItem(r, c, new QTableWidgetItem(aMetin));
}

StokAffi::TEylem Eylem(int aKod)
{
    // 70 has no case of its own: it ends in the default, and so does any other code. A new
    // notification code needs a case here, or it would be sent as a deactivation.
    switch (aKod) {
    case 10: return StokAffi::TEylem::SistemdenCikarma;
    case 30: return StokAffi::TEylem::Imha;
    case 40: return StokAffi::TEylem::Zayiat;
    default: return StokAffi::TEylem::Deaktivasyon;
    }
}

} // namespace

TFRenkliReceteEDefter::TFRenkliReceteEDefter(QWidget *aOwner) : TFRepoForm(aOwner)
{
    setWindowTitle(QStringLiteral("Renkli Reçete E-Defter"));
    auto *layout = new QVBoxLayout(this);
    auto *not1 = new QLabel(QStringLiteral("Renkli Reçete Sistemi ELDEKİ SERİLERİ dikkate alarak işlem yaptıgı için NORVIKINIZDA "
                                           "STOK VE SERİ bilgilerinizin rafınızla  %100 doğru olmasına dikkat ediniz."),
                            this);
    not1->setObjectName(QStringLiteral("lblUst"));
    not1->setWordWrap(true);
    layout->addWidget(not1);
    auto *bolme = new QSplitter(this);
    FlstDefter = new QListWidget(bolme);
    FlstDefter->setObjectName(QStringLiteral("lstDefter"));
    for (const TDefter &d : kDefterler)
        FlstDefter->addItem(QString::fromUtf8(d.Aciklama));
    auto *sag = new QWidget(bolme);
    auto *sagL = new QVBoxLayout(sag);
    FgrdUrun = Tablo(sag, QStringLiteral("grdUrun"),
                     {QStringLiteral("Barkod"), QStringLiteral("Ürün Adı"), QStringLiteral("RRS Stok Adedi "),
                      QStringLiteral("Aradaki Miktar"), QStringLiteral("MDolan Miktar"), QStringLiteral("Seri Miktar"),
                      QStringLiteral("Stok Miktar")},
                     false);
    TBantliBaslik::Kur(FgrdUrun, {{QStringLiteral("RENKLİ REÇETE"), {2, 3, 4}}, {QStringLiteral("NORVIK"), {5, 6}}});
    sagL->addWidget(FgrdUrun, 1);
    FpgSeriler = new QTabWidget(sag);
    FpgSeriler->setObjectName(QStringLiteral("pgSeriler"));
    const QStringList seriBasliklari{QStringLiteral("Barkod"),      QStringLiteral("Ürün Adı"),    QStringLiteral("Seri No"),
                                     QStringLiteral("Parti No"),    QStringLiteral("Miad Tarihi"), QStringLiteral("Karekod"),
                                     QStringLiteral("ITS Durumu"),  QStringLiteral("Durum"),       QStringLiteral("İşlem Tarihi")};
    for (int l = 0; l < ListeSayisi; ++l) {
        // Only the deactivation list has the last two columns, and SerileriGoster fills columns 7
        // and 8 for that list alone.
        FgrdSeri[l] = Tablo(FpgSeriler, QStringLiteral("grdSeri%1").arg(l), l == lDeaktif ? seriBasliklari : seriBasliklari.mid(0, 7), true);
        // Tabs are added in list order, so a tab's index is its TListe value. The result tab must
        // stay behind them, which is how AktifListe recognises it as no list.
        FpgSeriler->addTab(FgrdSeri[l], QString::fromUtf8(kListeAdlari[l]));
        QTableWidget *g = FgrdSeri[l];
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g, &QWidget::customContextMenuRequested, this, [this, g](const QPoint &aYer) {
            QMenu menu(this);
            // Takes a member function pointer, so each menu entry gets the same exception
            // handling. The pointer is copied into the slot because the parameter is gone by the
            // time the entry is clicked.
            const auto ekle = [this, &menu](const QString &aBaslik, void (TFRenkliReceteEDefter::*aIs)()) {
                connect(menu.addAction(aBaslik), &QAction::triggered, this, [this, aIs] {
                    try {
                        (this->*aIs)();
                    } catch (...) {
                        kalmora::ui::ShowHandlerException();
                    }
                });
            };
            ekle(QStringLiteral("Karekod Kopyala"), &TFRenkliReceteEDefter::KarekodKopyala);
            ekle(QStringLiteral("Karekodları Kopyala"), &TFRenkliReceteEDefter::KarekodlariKopyala);
            ekle(QStringLiteral("Seçili Seriler İçin Küpür Yazdır"), &TFRenkliReceteEDefter::KupurYazdir);
            // exec blocks until the menu closes, so the menu and the local helper it uses can live
            // on the stack.
            menu.exec(g->viewport()->mapToGlobal(aYer));
        });
    }
    // What the last notification answered, pack by pack.
    FgrdItsSonuc = Tablo(FpgSeriler, QStringLiteral("grdItsSonuc"),
                         {QStringLiteral("Karekod"), QStringLiteral("Kod"), QStringLiteral("Aciklama"), QStringLiteral("Bildirildi")},
                         false);
    FpgSeriler->addTab(FgrdItsSonuc, QStringLiteral("ITS Sonuç"));
    QFont kalin = FpgSeriler->tabBar()->font();
    kalin.setBold(true);
    FpgSeriler->tabBar()->setFont(kalin);
    sagL->addWidget(FpgSeriler, 1);
    layout->addWidget(bolme, 1);

    // Two rows of buttons, so the window fits a 1024-pixel screen: the ITS notifications, then the rest.
    auto *alt = new QHBoxLayout;
    QHBoxLayout *satir = alt;
    // The row layout is captured by reference: once satir is pointed at a new layout further down,
    // the same helper puts its buttons into the second row. The action is copied into the slot and
    // outlives this constructor.
    const auto dugme = [this, &satir](const char *aAd, const QString &aBaslik, const std::function<void()> &aIs) {
        auto *b = new QPushButton(aBaslik, this);
        b->setObjectName(QLatin1String(aAd));
        satir->addWidget(b);
        connect(b, &QPushButton::clicked, this, [aIs] {
            try {
                aIs();
            } catch (...) {
                kalmora::ui::ShowHandlerException();
            }
        });
        return b;
    };
    dugme("btnSistemdenCikarma", QStringLiteral("Sistemden Çıkarma (10)"), [this] { Bildir(10); });
    dugme("btnImha", QStringLiteral(" İmha Etme (30)"), [this] { Bildir(30); });
    dugme("btnZayiat", QStringLiteral(" Zayiat Çıkışı (40)"), [this] { Bildir(40); });
    dugme("btnDeaktivasyon", QStringLiteral(" Deaktivasyon (70)"), [this] { Bildir(70); });
    dugme("btnHepsiniIsaretle", QStringLiteral("Hepsini İşaretle"), [this] { HepsiniIsaretle(true); });
    dugme("btnIsaretleriKaldir", QStringLiteral("İşaretleri Kaldır"), [this] { HepsiniIsaretle(false); });
    layout->addLayout(alt);
    alt = satir = new QHBoxLayout;
    dugme("btnMalAlim", QStringLiteral("Mal Alım"), [this] { MalAlim(); });
    dugme("btnKupurYazdir", QStringLiteral(" Küpür Yazdır"), [this] { KupurYazdir(); });
    dugme("btnKarekodKopyala", QStringLiteral("Karekod Kopyala"), [this] { KarekodKopyala(); });
    dugme("btnKarekodlariKopyala", QStringLiteral("Karekodları Kopyala"), [this] { KarekodlariKopyala(); });
    dugme("btnBarkodKopyala", QStringLiteral("Barkod Kopyala"), [this] { BarkodKopyala(); });
    layout->addLayout(alt);
    auto *uyari = new QLabel(QStringLiteral("DİKKAT : İmha ve Zaiyat işlemlerinin geri dönüşü yoktur.    "
                                            "(40 SKT Geçmiş Ürün Deaktivesi)    (30 Geri Çekilmiş Ürün Deaktivesi)"),
                             this);
    uyari->setObjectName(QStringLiteral("lblDikkat"));
    layout->addWidget(uyari);
    // This listens to clicks and not to a change of the current row. The setCurrentRow calls in
    // showEvent therefore only highlight a ledger and do not start a load.
    connect(FlstDefter, &QListWidget::itemClicked, this, [this](QListWidgetItem *aItem) {
        try {
            DefterSec(FlstDefter->row(aItem));
        } catch (...) {
            kalmora::ui::ShowHandlerException();
        }
    });
    connect(FgrdUrun, &QTableWidget::currentCellChanged, this, [this] { SerileriGoster(); });
    resize(1200, 800);
}

TFRenkliReceteEDefter::~TFRenkliReceteEDefter() = default;

QString TFRenkliReceteEDefter::Kok() const
{
    return Tools::RenkliReceteAdresi();
}

void TFRenkliReceteEDefter::showEvent(QShowEvent *aEvent)
{
    TFRepoForm::showEvent(aEvent);
    // The preparation below belongs to the first show only; showing the window again must not
    // reset the chosen ledger.
    if (FShown)
        return;
    FShown = true;
    FlstDefter->setCurrentRow(0);
    // When opened for one product the list is locked, since that product's class decides the
    // ledger.
    FlstDefter->setEnabled(FStokId < 1);
    if (FStokId < 1)
        return;
    // One product: its prescription class gives the ledger, its barcodes the row.
    try {
        TStokService stoklar;
        const TStok *stok = stoklar.GetById(FStokId);
        if (!stok)
            return;
        // These numbers must agree with the Tip column of kDefterler. A class without a ledger
        // gives 0, and the window then stays empty.
        switch (stok->ReceteTipi()) {
        case rtReceteIleSatisiZorunlu: FDefterTipi = 6; break;
        case rtYesilReceteKapsaminda: FDefterTipi = 5; break;
        case rtKirmiziReceteKapsaminda: FDefterTipi = 2; break;
        case rtMorReceteKapsaminda: FDefterTipi = 4; break;
        case rtTuruncuReceteKapsaminda: FDefterTipi = 3; break;
        default: FDefterTipi = 0; break;
        }
        // TipYukle passes these barcodes on to the site reader; the list has to be complete before
        // the load starts.
        FUrunBarkodlari.clear();
        for (const QString &b : {stok->Barkod1(), stok->Barkod2(), stok->Barkod3(), stok->Barkod4(), stok->Barkod5(),
                                 stok->Barkod6(), stok->Barkod7(), stok->Barkod8(), stok->Barkod9(), stok->Barkod10()})
            if (!b.trimmed().isEmpty())
                FUrunBarkodlari << b.trimmed();
        if (FDefterTipi == 0 || FUrunBarkodlari.isEmpty())
            return;
        for (int i = 0; i < int(std::size(kDefterler)); ++i)
            if (kDefterler[i].Tip == FDefterTipi)
                FlstDefter->setCurrentRow(i);
        TipYukle(FDefterTipi);
        UrunleriGoster();
    } catch (...) {
        kalmora::ui::ShowHandlerException();
    }
}

void TFRenkliReceteEDefter::DefterSec(int aRow)
{
    if (aRow < 0 || aRow >= int(std::size(kDefterler)))
        return;
    FDefterTipi = kDefterler[aRow].Tip;
    // The expired view has no use for the site's stock and in-between counts, so columns 2 and 3
    // are hidden there and column 4 gets a different caption. Both are set on each choice so that
    // leaving the view restores them.
    FgrdUrun->setColumnHidden(2, FDefterTipi == 7);
    FgrdUrun->setColumnHidden(3, FDefterTipi == 7);
    FgrdUrun->horizontalHeaderItem(4)->setText(FDefterTipi == 7 ? QStringLiteral("Ürün Adedi") : QStringLiteral("MDolan Miktar"));
    if (FDefterTipi == 7) {
        // Types already loaded return at once. A type that is cancelled or fails with an Exception
        // inside its worker does not end the loop; the next one is still tried.
        for (int t : kMiadiDolanTipleri)
            TipYukle(t);
    } else {
        TipYukle(FDefterTipi);
    }
    UrunleriGoster();
}

void TFRenkliReceteEDefter::TipYukle(int aTip)
{
    // A type is read once per window. Without this check a second click on the ledger would append
    // its products and serials again.
    if (FYuklenen.contains(aTip))
        return;
    const QString kok = Kok();
    if (kok.isEmpty())
        throw Exception(QStringLiteral("Renkli Reçete Sisteminin adresi tanımlı değil."));
    // Opened without the cookie (the serial screen): the run's own login on the site.
    const QString cerez = FCookie.isEmpty() ? Tools::GetExplorerCookies(Tools::RenkliReceteProfili(), kok + u'/') : FCookie;
    TRrsDefter::TCek cek = TRrsDefter::HttpCek(kok, cerez); // a cookie with line breaks is refused here
    // The worker fills these locals and not the members. If it is cancelled or fails, FUrunler and
    // FSeriler are unchanged and the type is not marked, so a later click tries again.
    TRrsDefter::TTipSonucu sonuc;
    QList<TUrunSatiri> urunler;
    StokAffi::TKarsilastirma karsilastirma;
    try {
        // The job reads the site, then the local quantities, then compares the serials. It uses
        // the connection handed to it and leaves the widgets alone; its results are shown after it
        // has ended.
        TDBConnection::GetInstance().RunInWorker(
            windowTitle(), QStringLiteral("Stok Bilgileri Renkli Reçete Sisteminden Alınıyor."), 0, true,
            [&](TDataConnection &aBaglanti, IProgress &aIlerleme) {
                sonuc = TRrsDefter::TipiYukle(
                    kok, aTip, cek, [&aIlerleme](int aYapilan, int aToplam, const QString &aMetin) {
                        // The maximum is set only once the total is known; until then the reader
                        // may report 0.
                        if (aToplam > 0)
                            aIlerleme.SetMax(aToplam);
                        aIlerleme.Update(aYapilan, aMetin);
                    },
                    [&aIlerleme] { return aIlerleme.Aborted(); }, FUrunBarkodlari);
                // The system's quantities: one query for every page of products.
                for (qsizetype bas = 0; bas < sonuc.Urunler.size(); bas += TRrsDefter::SayfaBoyu) {
                    // With a page size of 50, for instance, 120 products would take three queries
                    // with 50, 50 and 20 barcodes. qMin cuts the last page short.
                    QStringList barkodlar;
                    for (qsizetype i = bas; i < qMin(bas + TRrsDefter::SayfaBoyu, sonuc.Urunler.size()); ++i)
                        barkodlar << sonuc.Urunler.at(i).Barkod;
                    QHash<QString, TUrunSatiri> bilinen;
                    // The joined text is split into one row per barcode. The lateral part picks
                    // one stock card: ten barcode columns are searched, a match in BARKOD_1 goes
                    // first, then the lowest ID. A barcode without a card yields no row. A card
                    // without a balance counts as 0, and serials are counted where SON_DURUMU is
                    // 1.
                    QSqlQuery q = kalmora::orm::ExecuteStatement(
                        aBaglanti.Database(),
                        QStringLiteral(
                            "SELECT b.barkod, s.ID, coalesce((SELECT (sb.GIREN - sb.CIKAN)::double precision FROM STOK_BAKIYE sb "
                            "WHERE sb.STOK_ID = s.ID), 0), (SELECT count(*) FROM SERI_MIAD m WHERE m.STOK_ID = s.ID AND "
                            "m.SON_DURUMU = 1) FROM unnest(string_to_array(?, ',')) AS b(barkod) CROSS JOIN LATERAL "
                            "(SELECT ID FROM STOK WHERE b.barkod IN (BARKOD_1, BARKOD_2, BARKOD_3, BARKOD_4, BARKOD_5, BARKOD_6, "
                            "BARKOD_7, BARKOD_8, BARKOD_9, BARKOD_10) ORDER BY (BARKOD_1 = b.barkod) DESC, ID LIMIT 1) s"),
                        {barkodlar.join(u',')});
                    while (q.next()) {
                        TUrunSatiri u;
                        u.StokId = q.value(1).toInt();
                        u.StokMiktar = q.value(2).toDouble();
                        u.SeriMiktar = q.value(3).toInt();
                        bilinen.insert(q.value(0).toString(), u);
                    }
                    for (qsizetype i = bas; i < qMin(bas + TRrsDefter::SayfaBoyu, sonuc.Urunler.size()); ++i) {
                        // A barcode the query did not return gets a default row, so a product
                        // known only to the site still appears in the grid. The site's part is put
                        // in afterwards, because the query result carries local values alone.
                        TUrunSatiri u = bilinen.value(sonuc.Urunler.at(i).Barkod);
                        u.Urun = sonuc.Urunler.at(i);
                        urunler.append(u);
                    }
                }
                // The serials the site holds on hand that the system no longer has on the shelf: one comparison.
                std::vector<StokAffi::TSatir> eldekiler;
                for (const TRrsSeri &s : sonuc.Seriler)
                    if (s.Tur == 0) {
                        // Tur 0 is the first list, the one for serials on hand; the other kinds
                        // take no part in the comparison.
                        StokAffi::TSatir t;
                        t.Barkod = s.Barkod;
                        t.SeriNo = s.SeriNo;
                        t.PartiNo = s.PartiNo;
                        t.MiadTarihi = s.MiadTarihi.isValid() ? QDateTime(s.MiadTarihi, QTime(0, 0)) : QDateTime();
                        eldekiler.push_back(t);
                    }
                kalmora::orm::ObjectManager manager(aBaglanti.Orm(), true);
                // The date handed over is tomorrow's: on 10 March it is 11 March.
                karsilastirma = StokAffi::Karsilastir(manager, eldekiler, QDate::currentDate().addDays(1), &aIlerleme);
            });
    } catch (const EAbort &) {
        // Cancelling is the user's own choice and needs no message.
        return;
    } catch (const Exception &e) {
        // Other failures are told here and not thrown on, so the caller goes on to show the types
        // already loaded.
        Tools::MessageDialog(QStringLiteral("Uyarı"),
                             QStringLiteral("RRS stok karşılaştırma yapabilmek için öncelikle ;\r\n [Satışlar -> Reçetem Sistemi] "
                                            "bölümünden RRS ye 1 kere online giriş yapmalısınız\r\ndaha sonrasında tekrar bu "
                                            "bölümden karşılaştırma yapabilirsiniz.\r\n ")
                                 + e.Message());
        return;
    }
    // Marked as soon as the site's data is complete and before ITS is asked. A failing ITS query
    // thus cannot cause the same rows to be appended twice.
    FYuklenen.insert(aTip);
    // Remembers where the new rows begin in each list. If a list held 40 serials and 12 are added,
    // the ITS steps below treat indexes 40 to 51 and leave the earlier ones alone.
    size_t once[ListeSayisi];
    for (int l = 0; l < ListeSayisi; ++l)
        once[l] = FSeriler[l].size();
    // Serials are given their product name by barcode from the products just read.
    QHash<QString, QString> adlar;
    for (const TUrunSatiri &u : urunler)
        adlar.insert(u.Urun.Barkod, u.Urun.UrunAdi);
    FUrunler += urunler;
    for (const TRrsSeri &s : sonuc.Seriler) {
        TSeriSatiri r;
        r.ReceteTipi = aTip;
        r.Seri.Barkod = s.Barkod;
        r.Seri.SeriNo = s.SeriNo;
        r.Seri.PartiNo = s.PartiNo;
        r.Seri.UrunAdi = adlar.value(s.Barkod);
        r.Seri.MiadTarihi = s.MiadTarihi.isValid() ? QDateTime(s.MiadTarihi, QTime(0, 0)) : QDateTime();
        // The expiry date enters the code as yyMMdd, so 5 March 2026 becomes 260305; without a
        // valid date that part is passed empty.
        r.Seri.Karekod = Tools::KarekodOlustur(s.Barkod, s.SeriNo, s.PartiNo,
                                               s.MiadTarihi.isValid() ? s.MiadTarihi.toString(QStringLiteral("yyMMdd")) : QString(),
                                               QStringLiteral("-"));
        // Tur is used directly as the list index, so the reader's kinds and TListe have to keep
        // the same numbers.
        FSeriler[s.Tur].push_back(r);
    }
    // Three results of the comparison are joined in the deactivation list, in this order. Their
    // local status and date are kept in the row and shown in its two extra columns.
    for (const auto *liste : {&karsilastirma.Deaktivasyon, &karsilastirma.TakasIade, &karsilastirma.BorcIlac})
        for (const StokAffi::TSatir &s : *liste) {
            TSeriSatiri r;
            r.ReceteTipi = aTip;
            r.Seri = s;
            // The site's name for the barcode is preferred; the comparison's own name is used when
            // the site listed no such product.
            r.Seri.UrunAdi = adlar.value(s.Barkod, s.UrunAdi);
            FSeriler[lDeaktif].push_back(r);
        }

    // The serials just read, checked at ITS: their texts in "ITS Durumu"
    // (those on hand also on the same serial of the deactivation list).
    const TakipIstemcileri::TItsFactory fabrika = StokAffi::IstemciFabrikasi();
    // Collects the new serials of the first three lists. The deactivation list is not asked for
    // separately, because it gets its texts from the serials on hand.
    std::vector<StokAffi::TSatir> sorulacak;
    for (int l = lRRStok; l <= lMDolan; ++l)
        for (size_t i = once[l]; i < FSeriler[l].size(); ++i)
            sorulacak.push_back(FSeriler[l][i].Seri);
    // Without an ITS client or without new serials the load ends here and the status column stays
    // blank; the rows themselves are already stored.
    if (!fabrika || sorulacak.empty())
        return;
    StokAffi::TDurumSonucu durum;
    Tools::Interaction().RunJob(windowTitle(), QStringLiteral("     ITS Ürün Sorgulama işlemi Yapılıyor."), int(sorulacak.size()),
                                true, [&](IProgress &aIlerleme) {
                                    const std::unique_ptr<IItsIslemleriService> its = fabrika();
                                    // If no client can be made, durum stays empty and the steps
                                    // below find nothing to enter.
                                    if (its)
                                        durum = StokAffi::DurumSorgula(*its, sorulacak, &aIlerleme);
                                });
    // The key is barcode and serial together, since a serial number is unique only within its
    // product.
    QHash<QPair<QString, QString>, QString> metinler;
    for (const StokAffi::TDurumSonucu::TPaket &p : durum.Paketler)
        metinler.insert({p.Barkod, p.SeriNo}, p.Aciklama);
    QHash<QPair<QString, QString>, QString> eldekiler;
    for (int l = lRRStok; l <= lMDolan; ++l)
        for (size_t i = once[l]; i < FSeriler[l].size(); ++i) {
            StokAffi::TSatir &t = FSeriler[l][i].Seri;
            const auto it = metinler.constFind({t.Barkod, t.SeriNo});
            if (it == metinler.constEnd())
                continue;
            t.ITSDurumStr = *it;
            // Only texts of serials on hand are kept for the deactivation list, which was derived
            // from just those serials.
            if (l == lRRStok)
                eldekiler.insert({t.Barkod, t.SeriNo}, *it);
        }
    for (size_t i = once[lDeaktif]; i < FSeriler[lDeaktif].size(); ++i) {
        StokAffi::TSatir &t = FSeriler[lDeaktif][i].Seri;
        if (const auto it = eldekiler.constFind({t.Barkod, t.SeriNo}); it != eldekiler.constEnd())
            t.ITSDurumStr = *it;
    }
    // Told last, so the texts of packs that did get an answer are already in place when the
    // message opens.
    if (!durum.Hata.isEmpty())
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("ITS Ürün Sorgulama yapılamadı:\r\n") + durum.Hata);
}

void TFRenkliReceteEDefter::UrunleriGoster()
{
    FgrdUrun->setRowCount(0);
    for (const TUrunSatiri &u : FUrunler) {
        // FUrunler holds each type loaded so far, hence the filter. The expired view takes
        // products of any type that have at least one expired pack.
        const bool goster = FDefterTipi == 7 ? u.Urun.MDolanMiktar > 0 : u.Urun.ReceteTipi == FDefterTipi;
        if (!goster)
            continue;
        const int r = FgrdUrun->rowCount();
        FgrdUrun->insertRow(r);
        Hucre(FgrdUrun, r, 0, u.Urun.Barkod);
        Hucre(FgrdUrun, r, 1, u.Urun.UrunAdi);
        Hucre(FgrdUrun, r, 2, QString::number(u.Urun.MevcutAdet));
        Hucre(FgrdUrun, r, 3, QString::number(u.Urun.AradakiMiktar));
        Hucre(FgrdUrun, r, 4, QString::number(u.Urun.MDolanMiktar));
        // A product without a local stock card shows blanks here, which keeps it apart from one
        // whose count is really 0.
        Hucre(FgrdUrun, r, 5, u.StokId > 0 ? QString::number(u.SeriMiktar) : QString());
        Hucre(FgrdUrun, r, 6, u.StokId > 0 ? QString::number(u.StokMiktar) : QString());
        // A product whose count differs from the system's is painted light red; in-between packs green.
        const int a = FDefterTipi == 7 ? u.Urun.MDolanMiktar : u.Urun.MevcutAdet;
        const int b = FDefterTipi == 7 ? 0 : u.Urun.AradakiMiktar;
        QColor renk;
        // Red goes before green. With 12 at the site, 12 in stock and 10 serials the row is red;
        // with 12 in all three and 3 packs in between it is green. Products without a stock card
        // cannot turn red. In the expired view the expired count is compared instead, and green
        // does not occur.
        if (u.StokId > 0 && (a != u.StokMiktar || a != u.SeriMiktar))
            renk = QColor(0xFF, 0x46, 0x46);
        else if (b > 0)
            renk = QColor(0x00, 0xDF, 0x00);
        if (renk.isValid())
            for (int c = 0; c < FgrdUrun->columnCount(); ++c)
                FgrdUrun->item(r, c)->setBackground(renk);
    }
    if (FgrdUrun->rowCount() > 0)
        FgrdUrun->setCurrentCell(0, 0);
    // Needed besides the signal of the current cell: with no products, or when the current cell
    // does not change, no signal comes and the serials of the previous ledger would stay on
    // screen.
    SerileriGoster();
}

void TFRenkliReceteEDefter::SerileriGoster()
{
    const int satir = FgrdUrun->currentRow();
    // With no focused product the barcode is empty and the serials are filtered by ledger alone.
    const QString barkod = satir >= 0 && FgrdUrun->item(satir, 0) ? FgrdUrun->item(satir, 0)->text() : QString();
    for (int l = 0; l < ListeSayisi; ++l) {
        QTableWidget *t = FgrdSeri[l];
        t->clearSelection();
        t->setRowCount(0);
        for (size_t i = 0; i < FSeriler[l].size(); ++i) {
            const TSeriSatiri &s = FSeriler[l][i];
            // TipYukle stores a real type with each row, so in the expired view this test lets all
            // four lists through and the focused barcode does the narrowing.
            const bool tipUyar = FDefterTipi == 7 ? (l == lMDolan || s.ReceteTipi != 0) : s.ReceteTipi == FDefterTipi;
            if (!tipUyar || (!barkod.isEmpty() && s.Seri.Barkod != barkod))
                continue;
            const int r = t->rowCount();
            t->insertRow(r);
            Hucre(t, r, 0, s.Seri.Barkod);
            Hucre(t, r, 1, s.Seri.UrunAdi);
            Hucre(t, r, 2, s.Seri.SeriNo);
            Hucre(t, r, 3, s.Seri.PartiNo);
            Hucre(t, r, 4, s.Seri.MiadTarihi.isValid() ? s.Seri.MiadTarihi.date().toString(QStringLiteral("dd.MM.yyyy")) : QString());
            Hucre(t, r, 5, s.Seri.Karekod);
            Hucre(t, r, 6, s.Seri.ITSDurumStr);
            if (l == lDeaktif) {
                Hucre(t, r, 7, s.Seri.NorvikDurumuStr);
                Hucre(t, r, 8, s.Seri.NorvikIslemTarihi.isValid() ? s.Seri.NorvikIslemTarihi.toString(QStringLiteral("dd.MM.yyyy"))
                                                                  : QString());
            }
            // Filtering makes the grid row differ from the position in the store: grid row 0 may
            // be element 17. Selection and copying go through this index, so FSeriler may be
            // appended to but not reordered or shortened while rows are shown.
            t->item(r, 0)->setData(Qt::UserRole, int(i));
        }
    }
}

TFRenkliReceteEDefter::TListe TFRenkliReceteEDefter::AktifListe() const
{
    const int i = FpgSeriler->currentIndex();
    // On the result tab, or with no tab at all, ListeSayisi is returned to mean "no list". Callers
    // have to test for it before they index FgrdSeri or FSeriler.
    return i >= 0 && i < ListeSayisi ? TListe(i) : ListeSayisi;
}

QPushButton *TFRenkliReceteEDefter::Dugme(const QString &aAd) const { return findChild<QPushButton *>(aAd); }

std::vector<StokAffi::TSatir> TFRenkliReceteEDefter::Secilenler(TListe aListe) const
{
    // Returns copies, found through the index kept in column 0, so a job can work on them
    // independently of the grid. For "no list" the result is empty.
    std::vector<StokAffi::TSatir> secilen;
    if (aListe == ListeSayisi)
        return secilen;
    const QTableWidget *t = FgrdSeri[aListe];
    for (const QModelIndex &i : t->selectionModel()->selectedRows())
        secilen.push_back(FSeriler[aListe][size_t(t->item(i.row(), 0)->data(Qt::UserRole).toInt())].Seri);
    return secilen;
}

void TFRenkliReceteEDefter::HepsiniIsaretle(bool aSecili)
{
    if (AktifListe() == ListeSayisi)
        return;
    QTableWidget *t = FgrdSeri[AktifListe()];
    // This reaches the rows in the grid, meaning those of the focused product, and not the whole
    // stored list.
    if (aSecili)
        t->selectAll();
    else
        t->clearSelection();
}

void TFRenkliReceteEDefter::Bildir(int aKod)
{
    // Nothing is sent until there is a serial tab, an ITS client, a passed ITSKontrol, a yes from
    // the user and a selection. A missing client here does not end the run; the job tests for it
    // again and throws.
    const TListe liste = AktifListe();
    if (liste == ListeSayisi)
        return;
    const TakipIstemcileri::TItsFactory fabrika = StokAffi::IstemciFabrikasi();
    if (!fabrika)
        throw Exception(QStringLiteral("İTS servisi kurulu değil!"));
    if (const std::unique_ptr<IItsIslemleriService> kontrol = fabrika(); kontrol && !kontrol->ITSKontrol())
        return;
    // "No" is the default button, so Enter alone does not send a notification.
    if (Tools::Interaction().Ask(QStringLiteral("Onay"), TRrsDefter::BildirimSorusu(aKod), {mbYes, mbNo},
                                 {QStringLiteral("&Evet"), QStringLiteral("&Hayır")}, mbNo)
        != mrYes)
        return;
    const std::vector<StokAffi::TSatir> secilen = Secilenler(liste);
    if (secilen.empty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("ITS ye gönderilecek kayıt bulunamadı."));
        return;
    }
    const StokAffi::TEylem eylem = Eylem(aKod);
    StokAffi::TEylemSonucu r;
    Tools::Interaction().RunJob(windowTitle(), QStringLiteral("ITS'ye bildiriliyor..."), int(secilen.size()), true,
                                [&](IProgress &aIlerleme) {
                                    const std::unique_ptr<IItsIslemleriService> its = fabrika();
                                    if (!its)
                                        throw Exception(QStringLiteral("İTS servisi kurulu değil!"));
                                    r = StokAffi::Gonder(*its, eylem, secilen, &aIlerleme);
                                });
    // If nothing was sent, no files are written and the result tab keeps its earlier content.
    if (!r.Gonderildi)
        return;
    const QString klasor = QDir(TAppManager::GetInstance().DataPath()).filePath(QStringLiteral("ITS"));
    // The folder is created before the result files go into it; mkpath also succeeds when it
    // already exists.
    QDir().mkpath(klasor);
    StokAffi::SonuclariYaz(r, eylem, klasor, TRrsDefter::DosyaOnEki(FDefterTipi, liste, QDateTime::currentDateTime()));
    // Only the result tab changes. The serial lists stay as they were read, so packs that were
    // just notified remain listed.
    SonuclariGoster(r);
    Tools::MessageDialog(QStringLiteral("Bilgi"), TRrsDefter::Ozet(aKod, r.Alinan, r.Alinamayan, r.AlinanDosya, r.AlinamayanDosya));
    if (!r.ItsInfoStr.isEmpty())
        TFITSSonuc2::Goster(this, r.ItsInfoStr);
}

void TFRenkliReceteEDefter::SonuclariGoster(const StokAffi::TEylemSonucu &aSonuc)
{
    // The row count is set to the new result, so nothing of an earlier notification is left over.
    FgrdItsSonuc->setRowCount(int(aSonuc.Sonuclar.size()));
    for (int r = 0; r < int(aSonuc.Sonuclar.size()); ++r) {
        const StokAffi::TSonucSatiri &s = aSonuc.Sonuclar[size_t(r)];
        Hucre(FgrdItsSonuc, r, 0, s.Karekod);
        Hucre(FgrdItsSonuc, r, 1, QString::number(s.Code));
        Hucre(FgrdItsSonuc, r, 2, s.Aciklama);
        Hucre(FgrdItsSonuc, r, 3, s.isBildirildi ? QStringLiteral("Evet") : QStringLiteral("Hayır"));
    }
}

void TFRenkliReceteEDefter::MalAlim()
{
    // Works on the in-between list whichever tab is open, since goods receipt concerns those
    // packs.
    const std::vector<StokAffi::TSatir> secilen = Secilenler(lAradaki);
    if (secilen.empty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("ITS ye gönderilecek kayıt bulunamadı.\r\nİlaç Seçmelisiniz!"));
        return;
    }
    if (Tools::Interaction().Ask(QStringLiteral("Onay"),
                                 QStringLiteral("Seçili ürünler ve serileri için Mal Alım bildirimi Yapılacaktır.\r\nDevam etmek "
                                                "istiyor musunuz?"),
                                 {mbYes, mbNo}, {QStringLiteral("&Evet"), QStringLiteral("&Hayır")}, mbNo)
        != mrYes)
        return;
    const TakipIstemcileri::TItsFactory fabrika = StokAffi::IstemciFabrikasi();
    if (!fabrika)
        throw Exception(QStringLiteral("İTS servisi kurulu değil!"));
    // Here a missing client also ends the action quietly, unlike in Bildir.
    if (const std::unique_ptr<IItsIslemleriService> kontrol = fabrika(); !kontrol || !kontrol->ITSKontrol())
        return;
    TITSIslemleriDto istek(sftAlisFaturasi, QString(), QString(), true);
    for (const StokAffi::TSatir &s : secilen)
        if (!s.Barkod.trimmed().isEmpty() && !s.SeriNo.trimmed().isEmpty())
            istek.Add(std::make_unique<TSeriNoItemDto>(-1, QString(), s.Barkod, s.SeriNo, s.PartiNo, s.MiadTarihi, false,
                                                       s.UrunAdi, shrtGiris));
    // Rows without a barcode or serial number are left out above, so the request can be empty even
    // though something was selected.
    if (istek.SeriItems.empty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("ITS'ye gönderilecek kayıt bulunamadı!"));
        return;
    }
    Tools::Interaction().RunJob(windowTitle(), QStringLiteral("Mal Alım Bildirimi Yapılıyor.."), 0, false, [&](IProgress &) {
        const std::unique_ptr<IItsIslemleriService> its = fabrika();
        if (!its)
            throw Exception(QStringLiteral("İTS servisi kurulu değil!"));
        // The answer is written into the request itself: the result fields of its items and its
        // error texts are read below, after the job.
        its->Alis_ITSOnay(istek);
    });
    // A pack counts as received only when ITS answered it without an error.
    StokAffi::TEylemSonucu sonuc;
    bool hepsiAlindi = !istek.OperationFailed;
    for (const auto &p : istek.SeriItems) {
        StokAffi::TSonucSatiri o;
        o.Barkod = p->Barkod;
        o.SeriNo = p->SeriNo;
        o.Karekod = Tools::KarekodOlustur(p->Barkod, p->SeriNo, p->PartiNo,
                                          p->MiadTarihi.isValid() ? p->MiadTarihi.date().toString(QStringLiteral("yyMMdd")) : QString(),
                                          QStringLiteral("-"));
        o.Code = p->ResultCode;
        // An answered pack shows its own text. For an unanswered one the request's exception text
        // is taken first, then its error text, then a fixed sentence, so the row is not left
        // without a reason.
        o.Aciklama = p->Cevaplandi ? p->Aciklama
                                   : (!istek.ExceptionMsg.isEmpty() ? istek.ExceptionMsg
                                      : !istek.ErrorMsg.isEmpty()   ? istek.ErrorMsg
                                                                    : QStringLiteral("İTS bu paketi cevaplamadı."));
        // Success is an answer with an empty text, so both conditions count: an unanswered pack
        // has no text of its own either.
        o.isBildirildi = p->Cevaplandi && p->Aciklama.isEmpty();
        hepsiAlindi = hepsiAlindi && o.isBildirildi;
        sonuc.Sonuclar.push_back(std::move(o));
    }
    SonuclariGoster(sonuc);
    const bool cevapVar = std::any_of(istek.SeriItems.begin(), istek.SeriItems.end(), [](const auto &p) { return p->Cevaplandi; });
    // Three endings: a failure without a single answer is a communication error; all packs
    // accepted is a success; anything between goes to the shared result view. If that view returns
    // false, the refused packs are listed here. With three packs and one refused, that list has
    // one line.
    if (istek.OperationFailed && !cevapVar) {
        Tools::MessageDialog(QStringLiteral("İTS İletişim Hatası"), !istek.ExceptionMsg.isEmpty() ? istek.ExceptionMsg : istek.ErrorMsg);
    } else if (hepsiAlindi) {
        Tools::MessageDialog(QStringLiteral("Bilgi"), QStringLiteral("İTS Mal Alım, Bildirimi Başarılı!"));
    } else if (!TakipSonuclari::ItsSonucunuGoster(this, istek)) {
        QStringList satirlar;
        for (const StokAffi::TSonucSatiri &o : sonuc.Sonuclar)
            if (!o.isBildirildi)
                satirlar << QStringList{o.Barkod, o.SeriNo, o.Aciklama}.join(QStringLiteral(" - "));
        TFITSSonuc2::Goster(this, satirlar);
    }
}

void TFRenkliReceteEDefter::KupurYazdir()
{
    // On the result tab the selection is empty, so the same message appears as when no serial is
    // marked.
    const std::vector<StokAffi::TSatir> secilen = Secilenler(AktifListe());
    if (secilen.empty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Küpür yazdırılacak seri seçilmedi."));
        return;
    }
    RenkliReceteStokKontrol::KupurYazdir(secilen);
}

void TFRenkliReceteEDefter::KarekodKopyala()
{
    const TListe l = AktifListe();
    if (l == ListeSayisi)
        return;
    const QTableWidget *t = FgrdSeri[l];
    // Takes the focused row, which need not be among the selected ones.
    const int r = t->currentRow();
    if (r < 0 || !t->item(r, 0))
        return;
    const QString kod = FSeriler[l][size_t(t->item(r, 0)->data(Qt::UserRole).toInt())].Seri.Karekod;
    if (!kod.trimmed().isEmpty())
        Tools::CopyToMemory(kod);
}

void TFRenkliReceteEDefter::KarekodlariKopyala()
{
    const TListe l = AktifListe();
    if (l == ListeSayisi)
        return;
    // The rows the grid shows (the focused product's), in their order.
    const QTableWidget *t = FgrdSeri[l];
    QStringList kodlar;
    // Selection plays no part here: each row in the grid adds its code, one per line.
    for (int r = 0; r < t->rowCount(); ++r)
        kodlar << FSeriler[l][size_t(t->item(r, 0)->data(Qt::UserRole).toInt())].Seri.Karekod;
    if (!kodlar.isEmpty())
        Tools::CopyToMemory(kodlar.join(QStringLiteral("\r\n")));
}

void TFRenkliReceteEDefter::BarkodKopyala()
{
    // Reads the product grid, so it works whichever serial tab is open.
    const int r = FgrdUrun->currentRow();
    const QString barkod = r >= 0 && FgrdUrun->item(r, 0) ? FgrdUrun->item(r, 0)->text() : QString();
    if (!barkod.trimmed().isEmpty())
        Tools::CopyToMemory(barkod);
}
