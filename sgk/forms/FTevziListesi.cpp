#include "sgk/forms/FTevziListesi.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/SoapIstemci.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsSettings.h"
#include "data/AppManager.h"
#include "db/SeriBilgileriRaporu.h"
#include "data/EczaneParametreleri.h"
#include "data/TevziTip.h"
#include "data/TevziTipService.h"
#include "prescription/ReceteService.h"
#include "select/FTevziTipSec.h"
#include "sgk/TevziListesi.h"
#include "sgk/TevziUploader.h"
#include "sgk/forms/TevziOdaOnay.h"
#include "ui/DevExpressHelpers.h"
#include "ui/FRepoInput.h"
#include "ui/FormResult.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

using kalmora::ui::TGridColumn;
using kalmora::ui::TGridModel;
using kalmora::ui::TMemoryRowSource;
using kalmora::ui::TNorvik_cxGrid;

namespace {

const QString kUyari = QStringLiteral("Uyarı");

const QStringList kTipAlanlari{QStringLiteral("Adi"), QStringLiteral("IsSira"), QStringLiteral("SiraKimde"),
                               QStringLiteral("SiraIletisim"), QStringLiteral("Limit"), QStringLiteral("Toplam")};
const QStringList kTipBasliklari{QStringLiteral("Adı"), QStringLiteral("Sıraya Tabi"), QStringLiteral("Sıra Kimde"),
                                 QStringLiteral("Sıra İletişim"), QStringLiteral("Limit"), QStringLiteral("Toplam")};

QStringList receteAlanlari(bool aAktarilan)
{
    QStringList l{QStringLiteral("ID"), QStringLiteral("AlisTarihi"), QStringLiteral("ReceteTarihi")};
    if (aAktarilan)
        l << QStringLiteral("TevziTipAdi");
    l << QStringLiteral("HastaIsmi") << QStringLiteral("IslemNo") << QStringLiteral("ERaporNo") << QStringLiteral("KurumKodu")
      << QStringLiteral("DrIsmi") << QStringLiteral("RecBrutToplam") << QStringLiteral("OdenecekTutar");
    return l;
}
QStringList receteBasliklari(bool aAktarilan)
{
    QStringList l{QStringLiteral("ID"), QStringLiteral("Alış Tarihi"), QStringLiteral("Reçete Tarihi")};
    if (aAktarilan)
        l << QStringLiteral("Tevzi Tipi");
    l << QStringLiteral("Hasta") << QStringLiteral("İşlem No") << QStringLiteral("E-Rapor No") << QStringLiteral("Kurum")
      << QStringLiteral("Doktor") << QStringLiteral("Reçete Tutarı") << QStringLiteral("Ödenecek Tutar");
    return l;
}
const QStringList kDetayAlanlari{QStringLiteral("Barkod"), QStringLiteral("UrunAdi"), QStringLiteral("Miktar"),
                                 QStringLiteral("KdvOrani"), QStringLiteral("Fiyat"), QStringLiteral("Tutar")};
const QStringList kDetayBasliklari{QStringLiteral("Barkodu"), QStringLiteral("Ürün Adı"), QStringLiteral("Miktar"),
                                   QStringLiteral("Kdv"), QStringLiteral("Fiyat"), QStringLiteral("Tutar")};

void kolonlar(TGridModel *m, const QStringList &aAlanlar, const QStringList &aBasliklar, const QStringList &aParasal = {})
{
    m->Columns().clear();
    for (int i = 0; i < aAlanlar.size(); ++i) {
        TGridColumn c = TGridColumn::Of(aAlanlar[i], aBasliklar[i]);
        c.ReadOnly = true;
        if (aParasal.contains(aAlanlar[i]))
            c.DisplayFormat = QStringLiteral(",0.00");
        m->Columns() << c;
    }
}

void ac(TNorvik_cxGrid *g, TGridModel *m, const QStringList &aAlanlar, const QList<QVariantList> &aSatirlar)
{
    g->SetDataSource(nullptr);
    m->Close();
    m->Open(std::make_unique<TMemoryRowSource>(TMemoryRowSource::FieldsNamed(aAlanlar, true), aSatirlar));
    m->LoadAll();
    g->SetDataSource(m);
}

// A user's command: what it raises is shown ("Hata"), a stop is silent.
void calistir(const std::function<void()> &aIs)
{
    try {
        aIs();
    } catch (const EAbort &) {
    } catch (const Exception &e) {
        Tools::MessageDialog(QStringLiteral("Hata"), e.Message());
    } catch (const std::exception &e) {
        Tools::MessageDialog(QStringLiteral("Hata"), QString::fromUtf8(e.what()));
    }
}

} // namespace

TFTevziListesi::TFTevziListesi(QWidget *aOwner)
    : TFRepoSecim(aOwner), FTevziTipService(std::make_unique<TTevziTipService>()),
      FReceteService(std::make_unique<TReceteService>()), FAktarilmayanModel(new TGridModel(this)),
      FAktarilanModel(new TGridModel(this)), FDetayModel(new TGridModel(this))
{
    setObjectName(QStringLiteral("FTevziListesi"));
    setWindowTitle(QStringLiteral("Tevzi Listesi"));
    for (QAction *a : {btnNew(), btnEdit(), btnDelete(), btnSelect(), btnGridMode(), btnDetail(), btnDetailsMonitor(), btnPrint()})
        a->setVisible(false);

    // The filter on the list's search page.
    FFiltre = cxTabSheet1();
    auto *filtre = new QHBoxLayout;
    FedtProvizyonNo = new QLineEdit(FFiltre);
    FedtProvizyonNo->setObjectName(QStringLiteral("edtProvizyonNo"));
    FdedBasTarih = new TNorvik_cxDateEdit(FFiltre);
    FdedBasTarih->setObjectName(QStringLiteral("dedBasTarih"));
    FdedBitTarih = new TNorvik_cxDateEdit(FFiltre);
    FdedBitTarih->setObjectName(QStringLiteral("dedBitTarih"));
    auto *sorgula = new QPushButton(QStringLiteral("Sorgula"), FFiltre);
    sorgula->setObjectName(QStringLiteral("btnSorgula"));
    filtre->addWidget(new QLabel(QStringLiteral("Provizyon No"), FFiltre));
    filtre->addWidget(FedtProvizyonNo);
    filtre->addWidget(new QLabel(QStringLiteral("Tarih Aralığı"), FFiltre));
    filtre->addWidget(FdedBasTarih);
    filtre->addWidget(FdedBitTarih);
    filtre->addWidget(sorgula);
    auto *uyari = new QLabel(QStringLiteral("Dikkat: Tevzi sistemine göndermek/silmek istediğiniz seçili reçete sayısı en "
                                            "fazla 15 olmalıdır."),
                             FFiltre);
    uyari->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    auto *filtreDis = new QVBoxLayout;
    filtreDis->addLayout(filtre);
    filtreDis->addWidget(uyari);
    if (QLayout *eski = FFiltre->layout())
        eski->addItem(filtreDis);
    else
        FFiltre->setLayout(filtreDis);

    // The three pages in place of the list grid; the types are the list's own grid.
    FpcListeler = new QTabWidget(this);
    FpcListeler->setObjectName(QStringLiteral("pcListeler"));
    QWidget *tipler = new QWidget(FpcListeler);
    auto *tl = new QVBoxLayout(tipler);
    if (QLayout *l = BrowseGrid()->parentWidget()->layout())
        delete l->replaceWidget(BrowseGrid(), FpcListeler);
    BrowseGrid()->setParent(tipler);
    tl->addWidget(BrowseGrid());
    FpcListeler->addTab(tipler, QStringLiteral("Reçete Tipleri"));
    const auto sayfa = [this](const char *aAd, const QString &aBaslik, TNorvik_cxGrid *&aListe, TNorvik_cxGrid *&aDetay) {
        auto *s = new QSplitter(Qt::Vertical, FpcListeler);
        s->setObjectName(QString::fromLatin1(aAd));
        aListe = new TNorvik_cxGrid(s);
        aDetay = new TNorvik_cxGrid(s);
        s->addWidget(aListe);
        s->addWidget(aDetay);
        FpcListeler->addTab(s, aBaslik);
    };
    sayfa("tabAktarilmayan", QStringLiteral("Aktarılmayan Reçeteler"), AktarilmayanGridView, AktarilmayanDetailGridView);
    sayfa("tabAktarilan", QStringLiteral("Aktarılan Reçeteler"), AktarilanGridView, AktarilanDetailGridView);
    AktarilmayanGridView->setObjectName(QStringLiteral("AktarilmayanGridView"));
    AktarilanGridView->setObjectName(QStringLiteral("AktarilanGridView"));
    AktarilmayanDetailGridView->setObjectName(QStringLiteral("AktarilmayanDetailGridView"));
    AktarilanDetailGridView->setObjectName(QStringLiteral("AktarilanDetailGridView"));
    for (TNorvik_cxGrid *g : {AktarilmayanGridView, AktarilanGridView, AktarilmayanDetailGridView, AktarilanDetailGridView}) {
        kalmora::ui::TDevExpressGridProperties::Prepare(g, true, false, false, false, false, false, false, true);
        g->SetDataOptions(false, false, false, false);
    }
    kolonlar(FAktarilmayanModel, receteAlanlari(false), receteBasliklari(false),
             {QStringLiteral("RecBrutToplam"), QStringLiteral("OdenecekTutar")});
    kolonlar(FAktarilanModel, receteAlanlari(true), receteBasliklari(true),
             {QStringLiteral("RecBrutToplam"), QStringLiteral("OdenecekTutar")});
    kolonlar(FDetayModel, kDetayAlanlari, kDetayBasliklari, {QStringLiteral("Fiyat"), QStringLiteral("Tutar")});

    // The buttons below the pages.
    auto *alt = new QHBoxLayout;
    const auto dugme = [this, alt](const char *aAd, const QString &aBaslik, void (TFTevziListesi::*aIs)()) {
        auto *b = new QPushButton(aBaslik, this);
        b->setObjectName(QString::fromLatin1(aAd));
        alt->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, aIs] { calistir([this, aIs] { (this->*aIs)(); }); });
        return b;
    };
    FbtnTevziAktarYap = dugme("btnTevziAktarYap", QStringLiteral("Seçili Reçeteleri Aktarılmış Yap"), &TFTevziListesi::TevziAktarYap);
    FbtnHepsi = dugme("btnSelectOrUnSelectAll", QStringLiteral("Hepsini İşaretle / Kaldır"), &TFTevziListesi::HepsiniIsaretle);
    alt->addStretch(1);
    FbtnYazdir = dugme("btnYazdir", QStringLiteral("  Yazdır"), &TFTevziListesi::Yazdir);
    FbtnGonderSil = dugme("btnGonderSil", QStringLiteral("Tevziye Gönder"), &TFTevziListesi::GonderSil);
    FbtnOdaOnay = dugme("btnOdaOnay", QStringLiteral("  Oda Onaylı Döküm Al"), &TFTevziListesi::OdaOnay);
    // Says so while the chamber's service is not set: sending and deleting
    // would fail only at the first click otherwise.
    FlblServisAyari = new QLabel(this);
    FlblServisAyari->setObjectName(QStringLiteral("lblServisAyari"));
    FlblServisAyari->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    FlblServisAyari->setWordWrap(true);
    FlblServisAyari->hide();
    if (auto *l = qobject_cast<QBoxLayout *>(FpcListeler->parentWidget()->layout())) {
        l->insertWidget(l->indexOf(FpcListeler) + 1, FlblServisAyari);
        l->insertLayout(l->indexOf(FlblServisAyari) + 1, alt);
    } else if (QLayout *l2 = layout()) {
        l2->addWidget(FlblServisAyari);
        l2->addItem(alt);
    }

    connect(sorgula, &QPushButton::clicked, this, [this] {
        calistir([this] {
            if (FpcListeler->currentIndex() != spTipler)
                Listele(FpcListeler->currentIndex() == spAktarilan);
        });
    });
    connect(FpcListeler, &QTabWidget::currentChanged, this, [this](int aSayfa) { calistir([this, aSayfa] { SayfaDegisti(aSayfa); }); });
    connect(AktarilmayanGridView, &TNorvik_cxGrid::FocusedRowChanged, this,
            [this] { calistir([this] { DetayiGoster(spAktarilmayan); }); });
    connect(AktarilanGridView, &TNorvik_cxGrid::FocusedRowChanged, this,
            [this] { calistir([this] { DetayiGoster(spAktarilan); }); });
    resize(1150, 700);
}

TFTevziListesi::~TFTevziListesi()
{
    for (TNorvik_cxGrid *g : {AktarilmayanGridView, AktarilanGridView, AktarilmayanDetailGridView, AktarilanDetailGridView})
        g->SetDataSource(nullptr);
    FAktarilmayanModel->Close();
    FAktarilanModel->Close();
    FDetayModel->Close();
    BrowseGridModel()->Close();
}

void TFTevziListesi::showEvent(QShowEvent *aEvent)
{
    TFRepoSecim::showEvent(aEvent);
    if (FShown)
        return;
    FShown = true;
    // Only the address: the window opens whatever becomes of the stored password.
    TTevziAyarlari ayar;
    ayar.Adres = Tools::ReadProgramAyarIni(QStringLiteral("TevziAdres")).trimmed();
    const QString servis = ayar.AdresHatasi();
    FlblServisAyari->setText(servis.isEmpty() ? QString() : servis + QStringLiteral(" Reçeteler tevziye gönderilemez, tevziden silinemez."));
    FlblServisAyari->setVisible(!servis.isEmpty());
    // From the same day of the previous month to today.
    const QDate bugun = QDate::currentDate();
    FdedBitTarih->SetDate(bugun);
    FdedBasTarih->SetDate(bugun.addMonths(-1));
    FpcListeler->setCurrentIndex(spTipler);
    SayfaDegisti(spTipler);
    RunAction([this] {
        LoadBrowseList(true);
        AktarilmayanlariListele();
        AktarilanlariListele();
    });
}

void TFTevziListesi::LoadBrowseList(bool)
{
    QList<QVariantList> satirlar;
    for (const TTevziTip *t : FTevziTipService->GetTevziTipList())
        satirlar << QVariantList{t->Adi(), t->IsSira(), t->SiraKimde(), t->SiraIletisim(), t->Limit(), t->Toplam()};
    kolonlar(BrowseGridModel(), kTipAlanlari, kTipBasliklari);
    BrowseGridModel()->Column(1).Properties = kalmora::ui::CheckBoxProperties;
    ac(BrowseGrid(), BrowseGridModel(), kTipAlanlari, satirlar);
}

void TFTevziListesi::Listele(bool aAktarilan)
{
    QList<TReceteDto> &liste = aAktarilan ? FAktarilan : FAktarilmayan;
    liste = FReceteService->GetTevziReceteList(QDateTime(FdedBasTarih->Date(), QTime(0, 0)),
                                               QDateTime(FdedBitTarih->Date(), QTime(0, 0)),
                                               FedtProvizyonNo->text().trimmed(), aAktarilan);
    QList<QVariantList> satirlar;
    for (const TReceteDto &r : std::as_const(liste)) {
        QVariantList v{r.ID, r.AlisTarihi, r.ReceteTarihi};
        if (aAktarilan)
            v << r.TevziTipAdi;
        v << r.HastaIsmi << r.IslemNo << r.ERaporNo << r.KurumKodu << r.DrIsmi << r.RecBrutToplam << r.OdenecekTutar;
        satirlar << v;
    }
    ac(Grid(aAktarilan), Model(aAktarilan), receteAlanlari(aAktarilan), satirlar);
    Grid(aAktarilan)->setColumnHidden(0, true);
    if (FpcListeler->currentIndex() == (aAktarilan ? spAktarilan : spAktarilmayan))
        DetayiGoster(FpcListeler->currentIndex());
}

void TFTevziListesi::AktarilmayanlariListele()
{
    Listele(false);
}

void TFTevziListesi::AktarilanlariListele()
{
    Listele(true);
}

void TFTevziListesi::SayfaDegisti(int aSayfa)
{
    FbtnOdaOnay->setEnabled(aSayfa == spAktarilan);
    FFiltre->setEnabled(aSayfa != spTipler);
    FbtnGonderSil->setEnabled(aSayfa != spTipler);
    FbtnTevziAktarYap->setEnabled(aSayfa != spTipler);
    FbtnHepsi->setEnabled(aSayfa != spTipler);
    if (aSayfa == spAktarilmayan) {
        FbtnGonderSil->setText(QStringLiteral("Tevziye Gönder"));
        FbtnTevziAktarYap->setText(QStringLiteral("Seçili Reçeteleri Aktarılmış Yap"));
    } else if (aSayfa == spAktarilan) {
        FbtnGonderSil->setText(QStringLiteral("Tevziden Sil"));
        FbtnTevziAktarYap->setText(QStringLiteral("Seçili Reçeteleri Aktarılmamış Yap"));
    }
    if (aSayfa != spTipler)
        DetayiGoster(aSayfa);
}

void TFTevziListesi::DetayiGoster(int aSayfa)
{
    if (aSayfa != spAktarilmayan && aSayfa != spAktarilan)
        return;
    const bool aktarilan = aSayfa == spAktarilan;
    TGridModel *m = Model(aktarilan);
    int satir = Grid(aktarilan)->FocusedRecordIndex();
    if (satir < 0 && m->Active() && m->rowCount() > 0)
        satir = 0; // the dataset's current record before any focus
    const int id = m->Active() && satir >= 0 && satir < m->rowCount() ? m->FieldValue(satir, QStringLiteral("ID")).toInt() : -1;
    QList<QVariantList> satirlar;
    if (id > 0) {
        FReceteService->Load(id);
        if (FReceteService->Entity())
            for (const auto &h : FReceteService->GetStokHareketleriForRecete())
                satirlar << QVariantList{h->Barkod, h->UrunAdi, h->Miktar, h->KdvOrani, h->Fiyat, h->Fiyat * h->Miktar};
    }
    TNorvik_cxGrid *detay = aktarilan ? AktarilanDetailGridView : AktarilmayanDetailGridView;
    (aktarilan ? AktarilmayanDetailGridView : AktarilanDetailGridView)->SetDataSource(nullptr);
    ac(detay, FDetayModel, kDetayAlanlari, satirlar);
}

QList<int> TFTevziListesi::Isaretliler(bool aAktarilan) const
{
    TGridModel *m = Model(aAktarilan);
    QList<int> ids;
    if (!m->Active())
        return ids;
    QList<int> satirlar = m->MarkedRows();
    std::sort(satirlar.begin(), satirlar.end()); // list order
    for (int r : satirlar)
        ids << m->FieldValue(r, QStringLiteral("ID")).toInt();
    return ids;
}

void TFTevziListesi::HepsiniIsaretle()
{
    const bool aktarilan = FpcListeler->currentIndex() == spAktarilan;
    TGridModel *m = Model(aktarilan);
    if (!m->Active() || m->rowCount() == 0)
        return;
    // Every row gets the opposite of the first row's tick.
    const bool yeni = !m->IsMarked(0);
    for (int r = 0; r < m->rowCount(); ++r)
        m->SetMarked(r, yeni);
    Grid(aktarilan)->viewport()->update();
}

void TFTevziListesi::GonderSil()
{
    const int sayfa = FpcListeler->currentIndex();
    if (sayfa == spTipler)
        return;
    const bool gonderim = sayfa == spAktarilmayan;
    const QList<int> ids = Isaretliler(!gonderim);
    if (const QString h = TevziListesi::SecimHatasi(int(ids.size()), gonderim); !h.isEmpty()) {
        Tools::MessageDialog(kUyari, h);
        return;
    }
    TTevziAyarlari ayarlar = TTevziAyarlari::FromProgramSettings();
    if (const QString h = ayarlar.AdresHatasi(); !h.isEmpty()) {
        Tools::MessageDialog(kUyari, h);
        return;
    }
    TTevziUploader uploader(ayarlar);
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    uploader.KullaniciAdi = p ? p->EID.trimmed() : QString();
    uploader.KullaniciSifresi = p ? QString(p->TPassword).trimmed() : QString();
    if (gonderim) {
        const std::shared_ptr<TFormResult> secim = TFRepoInput::Execute<TFTevziTipSec>(
            this, true,
            {QStringLiteral("TevziServicePointer"), QVariant::fromValue(reinterpret_cast<quintptr>(FTevziTipService.get())),
             QStringLiteral("OdaOnayliDokum"), false});
        if (!secim || secim->Result() != 1)
            return;
        uploader.TevziTipID = secim->GetValue(QStringLiteral("TevziTipID"), -1).toInt();
        uploader.TevziFirma = secim->GetValue(QStringLiteral("TevziFirma")).toString();
    }
    // Each call of the service off the window's thread; the stop button of
    // its progress ends the loop before the next prescription.
    bool durduruldu = false;
    TevziListesi::TTevziCagrisi cagri = TevziListesi::Cagri(uploader);
    const auto isle = [&](const QString &aNo, const std::function<bool(QString &)> &aCagri, QString &aMetin) {
        bool ok = false;
        try {
            Tools::Interaction().RunJob(windowTitle(), QStringLiteral("Recete IslemNo -> ") + aNo, 0, true,
                                        [&](IProgress &aIlerleme) {
                                            if (aIlerleme.Aborted())
                                                throw ESoapDurduruldu();
                                            ok = aCagri(aMetin);
                                        });
        } catch (const EAbort &) {
            durduruldu = true;
            aMetin = QStringLiteral("İşlem durduruldu.");
        }
        return ok;
    };
    TevziListesi::TTevziCagrisi pencere = cagri;
    pencere.Ekle = [&](const TTevziRecete &aRecete, QString &aDurum) {
        return isle(aRecete.IslemNo, [&](QString &m) { return cagri.Ekle(aRecete, m); }, aDurum);
    };
    pencere.Sil = [&](const QString &aIslemNo, QString &aMesaj) {
        return isle(aIslemNo, [&](QString &m) { return cagri.Sil(aIslemNo, m); }, aMesaj);
    };
    const TevziListesi::TSonuc sonuc = gonderim ? TevziListesi::Gonder(*FReceteService, pencere, ids, nullptr)
                                                : TevziListesi::Sil(*FReceteService, pencere, ids, nullptr);
    AktarilmayanlariListele();
    AktarilanlariListele();
    if (!sonuc.Hata.isEmpty() && !durduruldu)
        Tools::MessageDialog(kUyari, sonuc.Hata);
}

void TFTevziListesi::TevziAktarYap()
{
    const int sayfa = FpcListeler->currentIndex();
    if (sayfa == spTipler)
        return;
    const bool aktarilan = sayfa == spAktarilan;
    TevziListesi::Isaretle(*FReceteService, Isaretliler(aktarilan), !aktarilan);
    AktarilmayanlariListele();
    AktarilanlariListele();
}

void TFTevziListesi::OdaOnay()
{
    if (FpcListeler->currentIndex() != spAktarilan)
        return;
    QList<TReceteDto> secili;
    const QList<int> ids = Isaretliler(true);
    for (const TReceteDto &r : std::as_const(FAktarilan))
        if (ids.contains(r.ID))
            secili << r;
    TTevziOdaOnay::Yazdir(*FReceteService, secili);
}

QString TFTevziListesi::YazdirmaTasarimi(int aSayfa)
{
    switch (aSayfa) {
    case spAktarilmayan: return QStringLiteral("Aktarılmayan Reçeteler");
    case spAktarilan: return QStringLiteral("Aktarılan Reçeteler");
    default: return QStringLiteral("Reçete Tipleri");
    }
}

void TFTevziListesi::Yazdir()
{
    const int sayfa = FpcListeler->currentIndex();
    TGridModel *m = sayfa == spTipler ? BrowseGridModel() : Model(sayfa == spAktarilan);
    QStringList alanlar = sayfa == spTipler ? kTipAlanlari : receteAlanlari(sayfa == spAktarilan);
    alanlar.removeAll(QStringLiteral("ID"));
    const auto tur = [](const QString &aAlan) {
        if (aAlan == QLatin1String("AlisTarihi") || aAlan == QLatin1String("ReceteTarihi"))
            return QMetaType::QDateTime;
        if (aAlan == QLatin1String("RecBrutToplam") || aAlan == QLatin1String("OdenecekTutar") || aAlan == QLatin1String("Toplam"))
            return QMetaType::Double;
        if (aAlan == QLatin1String("Limit"))
            return QMetaType::Int;
        if (aAlan == QLatin1String("IsSira"))
            return QMetaType::Bool;
        return QMetaType::QString;
    };
    TRaporVeriSeti v;
    v.Adi = QStringLiteral("Rapor Hareketleri");
    for (const QString &a : std::as_const(alanlar))
        v.Alanlar << TRaporVeriAlani{a, tur(a), 0};
    // The rows as the grid shows them (its sort order).
    for (int r = 0; m->Active() && r < m->rowCount(); ++r) {
        QVariantList satir;
        for (const QString &a : std::as_const(alanlar))
            satir << m->FieldValue(r, a);
        v.Satirlar << satir;
    }
    if (v.Satirlar.isEmpty()) {
        Tools::MessageDialog(kUyari, QStringLiteral("Yazdırılacak kayıt bulunamadı."));
        return;
    }
    if (!*TSeriBilgileriRaporu::RaporOnizleme) {
        Tools::MessageDialog(kUyari, QStringLiteral("Rapor önizleme bu kurulumda yok."));
        return;
    }
    (*TSeriBilgileriRaporu::RaporOnizleme)(QStringLiteral("TFTevziListesi"), YazdirmaTasarimi(sayfa), {v});
}
