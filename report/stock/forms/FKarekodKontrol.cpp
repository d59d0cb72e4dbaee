/*
 * Lists the packs held in stock, lets the user tick them, and sends them to the drug-tracking
 * service or to a stock exit. FResultList holds the records and FGosterilen points at those the
 * status filter lets through, so grid row r is FGosterilen[r]. A tick is written into its record,
 * which lets it outlast a refresh or a change of filter. Yenile rebuilds the pointers and the grid
 * and must follow each change to the records or the filter. The record list may be replaced only
 * after the pointers are cleared and dsMain is closed, and commands that read ticks post a pending
 * edit first.
 */
#include "report/stock/forms/FKarekodKontrol.h"

#include "common/ApplicationExceptions.h"
#include "common/BStringList.h"
#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "common/widgets/ToolsWindows.h"
#include "data/AppManager.h"
#include "db/connection/DBConnection.h"
#include "platform/orm/ObjectManager.h"
#include "report/data/KarekodKontrolIslemleri.h"
#include "stock/TakipIstemcileri.h"
#include "ui/DevExpressHelpers.h"
#include "ui/FormMenuHelper.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxPopupMenu.h"
#include "ui/RecordActionLinks.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace ApplicationConsts;
using kalmora::ui::TGridColumn;
using kalmora::ui::TGridModel;
namespace K = KarekodKontrolIslemleri;

namespace {

// Column numbers shared by kAlanlar, kBasliklar and TSatirlar::Satir; a new column needs the same
// place in all four. The identifiers stay last because the constructor hides everything from
// cStokId on.
enum {
    cChecked, cBarkod, cHastaIsmi, cUrunAdi, cSeriNo, cPartiNo, cMiadTarih, cSonHareketBolum, cIslemTarih,
    cSeriDurum, cStokId, cStokFisId
};
const QStringList kAlanlar{QStringLiteral("Checked"),     QStringLiteral("Barkod"),          QStringLiteral("HastaIsmi"),
                           QStringLiteral("UrunAdi"),     QStringLiteral("SeriNo"),          QStringLiteral("PartiNo"),
                           QStringLiteral("MiadTarih"),   QStringLiteral("SonHareketBolum"), QStringLiteral("IslemTarih"),
                           QStringLiteral("SeriDurum"),   QStringLiteral("StokId"),          QStringLiteral("StokFisId")};
// The tick column and the two identifiers have no caption, but their empty entries must stay,
// since captions are paired with field names by index.
const QStringList kBasliklar{QString(),                       QStringLiteral("Barkod"),       QStringLiteral("Hasta Ad Soyad"),
                             QStringLiteral("Ürün Adı"),      QStringLiteral("Seri No"),      QStringLiteral("Parti No"),
                             QStringLiteral("Miad Tarihi"),   QStringLiteral("Son Hareket Bölüm"),
                             QStringLiteral("İşlem Tarihi"),  QStringLiteral("Seri Durum"),   QString(),
                             QString()};

const QString kUyari = QStringLiteral("Uyarı");
const QString kSeciliYok = QStringLiteral("ITS ye gönderilecek kayıt bulunamadı.\r\nİlaç Seçmelisiniz!");

} // namespace

// The rows the filter leaves, in list order; a posted tick goes into its row.
struct TFKarekodKontrol::Ui {
    QComboBox *lcbSeriDurum = nullptr;
    QCheckBox *chkBorcIlac = nullptr;
    TNorvik_cxDateEdit *dtBasTar = nullptr;
    TNorvik_cxDateEdit *dtBitTar = nullptr;
    QLabel *lblKarekodSayisi = nullptr;
    // Holder of the drug-tracking outcome grid; the constructor adds it as a tab page and hides
    // that page at once.
    QWidget *tsItsSonuc = nullptr;
    kalmora::ui::TGridModel *mtItsSonuc = nullptr;
    kalmora::ui::TNorvik_cxGrid *grdItsSonuc = nullptr;
    kalmora::ui::TNorvik_cxPopupMenu *popMain = nullptr;
    QAction *actKarekodKopyala = nullptr;
    QAction *actKarekodlariKopyala = nullptr;
    QAction *actTumunuSec = nullptr;
    QAction *actHicbiriniSecme = nullptr;
    // Can be null, when linking gives no action; popMainPopup tests it before use.
    QAction *actSeriBilgi = nullptr;
    QAction *actBorcIlacaGit = nullptr;
};

// Row source over pointers into FResultList, which it does not own. It must be closed before that
// list is changed or destroyed.
class TFKarekodKontrol::TSatirlar : public kalmora::ui::TNesneSatirlari<TKarekodKontrolDto> {
public:
    explicit TSatirlar(const QList<TKarekodKontrolDto *> &aSatirlar) { FNesneler = aSatirlar; }
    QList<kalmora::ui::TGridField> Fields() const override
    {
        // The fields are first created alike and then the tick alone is opened for writing, so a
        // field added to kAlanlar does not become editable by accident.
        QList<kalmora::ui::TGridField> f = kalmora::ui::TMemoryRowSource::FieldsNamed(kAlanlar, true);
        f[cChecked].ReadOnly = false;
        return f;
    }
    // Copies back nothing but the tick. The returned values are read from the record again, so any
    // other difference in aValues is discarded.
    QVariantList Post(int aRow, const QVariantList &aValues) override
    {
        // A row outside the list has no record to write to; its values are handed back as they
        // came.
        TKarekodKontrolDto *s = aRow >= 0 && aRow < FNesneler.size() ? FNesneler[aRow] : nullptr;
        if (!s)
            return aValues;
        s->Checked = aValues.value(cChecked).toBool();
        return Satir(*s);
    }

protected:
    // The order must equal the column enum, because Post and the grid find values by position.
    QVariantList Satir(const TKarekodKontrolDto &s) const override
    {
        return {s.Checked,   s.Barkod,          s.HastaIsmi,  s.UrunAdi,   s.SeriNo, s.PartiNo,
                s.MiadTarih, s.SonHareketBolum, s.IslemTarih, s.SeriDurum, s.StokId, s.StokFisId};
    }
};

// Builds the controls, commands, grid and pop-up without loading packs. The starting dates and
// filter choice wait for the first showEvent.
TFKarekodKontrol::TFKarekodKontrol(QWidget *aOwner) : TFStokRaporEkrani(aOwner), ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Karekod Kontrol"));
    ui->lcbSeriDurum = Satir(QStringLiteral("Seri Durum"),
                         SabitListe(EnumCaptions<TItsDurumTipi>(), QStringLiteral("lcbSeriDurum")),
                         QStringLiteral("lcbSeriDurum"));
    ui->chkBorcIlac = Secim(QStringLiteral("Borç İlaçları Getir"), QStringLiteral("chkBorcIlac"));
    ui->dtBasTar = TarihKutusu(QStringLiteral("Başlangıç Tarihi"), QStringLiteral("dtBasTar"));
    ui->dtBitTar = TarihKutusu(QStringLiteral("Bitiş Tarihi"), QStringLiteral("dtBitTar"));
    TarihAraligiBagla(ui->dtBasTar, ui->dtBitTar);
    connect(ui->chkBorcIlac, &QCheckBox::toggled, this, [this] { chkBorcIlacPropertiesChange(); });
    // This fires for a choice made in code too, which is why showEvent blocks the signal while it
    // sets the starting entry.
    connect(ui->lcbSeriDurum, &QComboBox::currentIndexChanged, this,
            [this] { Calistir([this] { lcbSeriDurumPropertiesEditValueChanged(); }); });

    // The bar: this screen's commands, Excel and close; nothing of the
    // report base's query, designs or printing.
    const QStringList kalanlar{QStringLiteral("btnExcelAktar"), QStringLiteral("btnCik")};
    for (QAction *a : BarManager->actions()) {
        QWidget *w = BarManager->widgetForAction(a);
        const QString ad = w ? w->objectName() : a->objectName();
        if (!kalanlar.contains(ad))
            a->setVisible(false);
    }
    QAction *excel = findChild<QAction *>(QStringLiteral("btnExcelAktar"));
    if (excel) {
        // Removes every handler of the inherited Excel action, so that a click runs
        // btnExelAktarClick alone, which posts a pending tick before it exports.
        QObject::disconnect(excel, &QAction::triggered, nullptr, nullptr);
        connect(excel, &QAction::triggered, this, [this] { Calistir([this] { btnExelAktarClick(); }); });
    }
    // Places a command in front of the Excel button, so the commands appear in the order of the
    // calls below. Without that button insertAction receives null and appends at the end. The work
    // is copied into the connection, since aIs is gone once this call returns.
    auto komut = [this, excel](const char *aAd, const QString &aMetin, std::function<void()> aIs) {
        auto *a = new QAction(aMetin, this);
        a->setObjectName(QString::fromLatin1(aAd));
        BarManager->insertAction(excel, a);
        connect(a, &QAction::triggered, this, [this, aIs] { Calistir(aIs); });
        return a;
    };
    komut("btnKarekodGetir", QStringLiteral("Eldeki Karekodları Getir"), [this] { btnKarekodGetirClick(); });
    komut("btnDurumSorgula", QStringLiteral("Durum Sorgula"), [this] { btnDurumSorgulaClick(); });
    komut("btnUzerimeAl", QStringLiteral("Üzerime Al"), [this] { btnUzerimeAlClick(); });
    komut("btnDeaktivasyonIptal", QStringLiteral("Deaktivasyon İptal"), [this] { btnDeaktivasyonIptalClick(); });
    komut("btnHizliStokCikis", QStringLiteral("Hızlı Stoktan Çık"), [this] { btnHizliStokCikisClick(); });
    komut("btnMiadiDolanCikis", QStringLiteral("M. Dolan ve Zayiat Çıkışı"), [this] { btnMiadiDolanCikisClick(); });

    // The grid over the row list: only the tick is edited.
    for (int i = 0; i < kAlanlar.size(); ++i) {
        TGridColumn c = TGridColumn::Of(kAlanlar[i], kBasliklar[i]);
        c.ReadOnly = i != cChecked;
        // Columns 0 to 9 are shown; 10 and 11, the stock and slip identifiers, are carried along
        // unseen.
        c.Visible = i < cStokId;
        dsMain->Columns() << c;
    }
    TGridColumn &tik = dsMain->Column(cChecked);
    tik.Properties = kalmora::ui::CheckBoxProperties;
    // Posts as soon as the box is clicked, without waiting for the user to leave the row, because
    // SeciliVar and the commands read the tick from the record.
    tik.OnValueChanged = [this](int) { dsMain->Post(); };
    kalmora::ui::TDevExpressGridProperties::Prepare(MasterGrid, false, true, false, true, false, false, false, false);
    MasterGrid->SetDataOptions(false, true, false, false);
    MasterGrid->SetFilterRowVisible(true);
    ui->lblKarekodSayisi = new QLabel(QStringLiteral("Karekod Sayısı: 0"), tsRaporGenel);
    ui->lblKarekodSayisi->setObjectName(QStringLiteral("lblKarekodSayisi"));
    tsRaporGenel->layout()->addWidget(ui->lblKarekodSayisi);
    StokMevcuduGosterilsin = false;
    lblStokMevcudu->hide();
    StokIdEnAz = 1;

    // The drug-tracking outcome, kept for its files; its page stays hidden.
    ui->tsItsSonuc = new QWidget(RaporPageControl);
    ui->tsItsSonuc->setObjectName(QStringLiteral("tsItsSonuc"));
    // Filled by btnDeaktivasyonIptalClick with one row per code and its explanation.
    ui->mtItsSonuc = new TGridModel(this);
    ui->mtItsSonuc->setObjectName(QStringLiteral("mtItsSonuc"));
    ui->mtItsSonuc->Columns() << TGridColumn::Of(QStringLiteral("Karekod"), QStringLiteral("Karekod"))
                          << TGridColumn::Of(QStringLiteral("Aciklama"), QStringLiteral("Açıklama"));
    ui->grdItsSonuc = new kalmora::ui::TNorvik_cxGrid(ui->tsItsSonuc);
    ui->grdItsSonuc->setObjectName(QStringLiteral("grdItsSonuc"));
    ui->grdItsSonuc->SetDataSource(ui->mtItsSonuc);
    auto *sonucDuzeni = new QVBoxLayout(ui->tsItsSonuc);
    sonucDuzeni->addWidget(ui->grdItsSonuc);
    RaporPageControl->setTabVisible(RaporPageControl->addTab(ui->tsItsSonuc, QStringLiteral("ITS Sonuc")), false);

    // The grid's pop-up.
    ui->popMain = new kalmora::ui::TNorvik_cxPopupMenu(this);
    ui->popMain->setObjectName(QStringLiteral("popMain"));
    ui->popMain->SetDataActions({});
    // The pop-up's counterpart of komut: it names the action, runs its work through Calistir, and
    // returns the action so that popMainPopup can enable or disable it.
    auto madde = [this](const char *aAd, const QString &aMetin, std::function<void()> aIs) {
        QAction *a = ui->popMain->addAction(aMetin);
        a->setObjectName(QString::fromLatin1(aAd));
        connect(a, &QAction::triggered, this, [this, aIs] { Calistir(aIs); });
        return a;
    };
    // The flag picks the source of the text: false takes the focused row, true the ticked ones.
    ui->actKarekodKopyala = madde("actKarekodKopyala", QStringLiteral("Karekod Kopyala"), [this] { btnKarekodKopyalaClick(false); });
    ui->actKarekodlariKopyala =
        madde("actKarekodlariKopyala", QStringLiteral("Karekodları Kopyala"), [this] { btnKarekodKopyalaClick(true); });
    ui->actTumunuSec = madde("actTumunuSec", QStringLiteral("Tümünü Seç"), [this] { btnTumunuSecClick(); });
    ui->actHicbiriniSecme = madde("actHicbiriniSecme", QStringLiteral("Hiçbirini Seçme"), [this] { btnSeciliKaldirClick(); });
    // value(0) yields a null pointer when no action comes back, where direct indexing would fail.
    ui->actSeriBilgi = RecordActionLinks::Link(ui->popMain, {QStringLiteral("actStokSeriBilgi")}).value(0);
    ui->actBorcIlacaGit = madde("actBorcIlacaGit", QStringLiteral("Borç Ilaca Git"), [this] { btnHareketinYeriniGosterClick(); });
    ui->popMain->BeforePopup = [this](QObject *) { return popMainPopup(); };
    MasterGrid->PopupMenu = ui->popMain;
    resize(1100, 650);
}

// The row source holds pointers into FResultList, so the grid is detached and the data set closed
// here, while the records still exist.
TFKarekodKontrol::~TFKarekodKontrol()
{
    MasterGrid->SetDataSource(nullptr);
    dsMain->Close();
}

void TFKarekodKontrol::showEvent(QShowEvent *aEvent)
{
    TFStokRaporEkrani::showEvent(aEvent);
    // Later shows, for instance after the window was hidden, keep the user's dates, ticks and
    // filter.
    if (!FIlkGosterim)
        return;
    FIlkGosterim = false;
    const QDate bugun = QDate::currentDate();
    ui->dtBitTar->SetDate(bugun);
    // The period starts on 1 January of the current year and ends today.
    ui->dtBasTar->SetDate(QDate(bugun.year(), 1, 1));
    {
        // Without the blocker the change would run the filter handler and refresh the grid too
        // early; Yenile is called once, at the end.
        const QSignalBlocker b(ui->lcbSeriDurum);
        ui->lcbSeriDurum->setCurrentIndex(ItsdtHepsi);
    }
    // Filtering by status is closed at first; btnDurumSorgulaClick opens the list.
    ui->lcbSeriDurum->setEnabled(false);
    ui->chkBorcIlac->setChecked(true);
    // Called directly as well, because setChecked sends no signal when the box already has that
    // state, and the dates and patient column would then not be set.
    chkBorcIlacPropertiesChange();
    Yenile();
}

// The period and the patient column go with the debt option, so they are switched together.
void TFKarekodKontrol::chkBorcIlacPropertiesChange()
{
    const bool borc = ui->chkBorcIlac->isChecked();
    ui->dtBasTar->setEnabled(borc);
    ui->dtBitTar->setEnabled(borc);
    // Both are needed: setColumnHidden acts at once, while Yenile later sets the hidden state
    // again from Visible and would otherwise undo it.
    dsMain->Column(cHastaIsmi).Visible = borc;
    MasterGrid->setColumnHidden(cHastaIsmi, !borc);
}

// An index above ItsdtHepsi turns the filter on with that entry's caption. ItsdtHepsi itself, or
// -1 for no choice, turns it off and empties the text.
void TFKarekodKontrol::lcbSeriDurumPropertiesEditValueChanged()
{
    const int i = ui->lcbSeriDurum->currentIndex();
    FFiltreAcik = i > ItsdtHepsi;
    FSeriDurum = i > ItsdtHepsi ? ui->lcbSeriDurum->currentText() : QString();
    Yenile();
}

// Used after a stock exit. FSeriDurum keeps its value, so the filter can be on with an empty
// status text; K::Gosterilir decides what is shown in that case too.
void TFKarekodKontrol::FiltreyiYenidenAc()
{
    // Off and on again: the rows taken out leave whatever the choice.
    FFiltreAcik = true;
    Yenile();
}

// Rebuilds the shown rows from FResultList. Changes written straight into the records become
// visible only through this, because the grid works on values read when the source was opened.
void TFKarekodKontrol::Yenile()
{
    FGosterilen.clear();
    // Stores the address of each list element, so the loop must run by reference. Growing,
    // replacing or detaching FResultList moves the elements, and FGosterilen has to be built again
    // after that.
    for (TKarekodKontrolDto &s : FResultList)
        if (K::Gosterilir(s, FFiltreAcik, FSeriDurum))
            FGosterilen << &s;
    // Read before the grid loses its data source, as the current index goes with it.
    const int odak = MasterGrid->currentIndex().row();
    MasterGrid->SetDataSource(nullptr);
    dsMain->Open(std::make_unique<TSatirlar>(FGosterilen));
    // Loads the rows completely, so that the row count below serves both the focus test and the
    // label.
    dsMain->LoadAll();
    MasterGrid->SetDataSource(dsMain);
    MasterGrid->ApplyColumnProperties();
    // Applied after the column properties so that Visible has the last word, including the patient
    // column's current setting.
    for (int c = 0; c < dsMain->Columns().size(); ++c)
        MasterGrid->setColumnHidden(c, !dsMain->Column(c).Visible);
    // The focus returns to the same row number, not to the same record. If row 7 was focused and
    // five rows are left, no row is focused here.
    if (odak >= 0 && odak < dsMain->rowCount())
        MasterGrid->setCurrentIndex(dsMain->index(odak, cBarkod));
    ui->lblKarekodSayisi->setText(QStringLiteral("Karekod Sayısı: %1").arg(dsMain->rowCount()));
}

// The cell editor hands its value to the row before the row is posted; the other way round, the
// value still in the editor would miss the post.
void TFKarekodKontrol::BekleyenDuzenlemeyiKaydet()
{
    MasterGrid->PostEditor();
    if (dsMain->IsEditing())
        dsMain->Post();
}

// Two filters apply: FGosterilen has passed the status filter, and FilteredOut asks the grid's own
// filter row. If the status leaves ten rows and the filter row four of them, the result is those
// four, in list order.
QList<TKarekodKontrolDto *> TFKarekodKontrol::GosterilenSatirlar() const
{
    QList<TKarekodKontrolDto *> l;
    for (int r = 0; r < FGosterilen.size(); ++r)
        if (!MasterGrid->FilteredOut(r))
            l << FGosterilen.at(r);
    return l;
}

// Builds the package for the tracking service from the whole FResultList, whatever the grid shows;
// aSadeceSecili is passed on to limit it to ticked packs. The callback refers to local variables,
// so it must not be kept beyond this call.
std::unique_ptr<TITSIslemleriDto> TFKarekodKontrol::PaketKaydi(const QString &aIlerleme, bool aSadeceSecili) const
{
    auto ilerleme = Tools::Interaction().BeginProgress(QString(), aIlerleme, int(FResultList.size()), false);
    int i = 0;
    return K::PaketKaydi(FResultList, aSadeceSecili, shrtHepsi, sftHepsi,
                         [&](const QString &aBarkod) { ilerleme->Update(++i, aBarkod); });
}

// Asks first and checks the ticks afterwards. The pending edit is posted between the two, since
// SeciliVar reads the records and would miss a tick still in the editor.
bool TFKarekodKontrol::SecilenlerIcinOnay(const QString &aSoru)
{
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"), aSoru, mbNo))
        return false;
    BekleyenDuzenlemeyiKaydet();
    if (!SeciliVar()) {
        Tools::MessageDialog(kUyari, kSeciliYok);
        return false;
    }
    return true;
}

// Looks at the full list, so a ticked row that a filter hides counts as well.
bool TFKarekodKontrol::SeciliVar() const
{
    for (const TKarekodKontrolDto &s : FResultList)
        if (s.Checked)
            return true;
    return false;
}

// An invalid index has row -1, so the result is null when nothing is focused; callers have to test
// it. The row number serves as index into FGosterilen, which holds as long as Yenile fills both
// together.
TKarekodKontrolDto *TFKarekodKontrol::OdakSatiri() const
{
    const int r = MasterGrid->currentIndex().row();
    return r >= 0 && r < FGosterilen.size() ? FGosterilen.at(r) : nullptr;
}

void TFKarekodKontrol::btnShowReportClick()
{
    TFStokRaporEkrani::btnShowReportClick();
    btnKarekodGetirClick();
}

// The new list is fetched completely before the old one is touched, so if the query throws, the
// grid still shows the earlier rows and their ticks.
void TFKarekodKontrol::btnKarekodGetirClick()
{
    auto ilerleme = Tools::Interaction().BeginProgress(QStringLiteral("Lütfen Bekleyiniz.."),
                                                       QStringLiteral("Karekodlar Hazırlanıyor..."), 0, false);
    // The callback refers to the local progress object, so it has to be removed from the service
    // before that object is gone.
    FStokRaporService->ProcOfServiceProgress = [&ilerleme](int aMax, int aPos) {
        ilerleme->SetMax(aMax);
        ilerleme->Update(aPos, QString());
    };
    // Clears the callback on a normal return and on an exception alike. As birak is declared after
    // ilerleme, it is destroyed first, and the service never holds a callback to a dead progress
    // object.
    struct TBirak {
        TStokRaporService &S;
        ~TBirak() { S.ProcOfServiceProgress = {}; }
    } birak{*FStokRaporService};
    QList<TKarekodKontrolDto> yeni =
        FStokRaporService->GetEldekiKarekodListesi(ui->chkBorcIlac->isChecked(), ui->dtBasTar->Date(), ui->dtBitTar->Date());
    // The pointers are dropped and the row source closed before the move, which destroys the
    // records they refer to.
    FGosterilen.clear();
    dsMain->Close();
    FResultList = std::move(yeni);
    Yenile();
}

void TFKarekodKontrol::btnDurumSorgulaClick()
{
    std::unique_ptr<IItsIslemleriService> its = TakipIstemcileri::NewItsIslemleriService();
    // The pointer is tested before ITSKontrol is called on it. When one of the three conditions
    // fails, the query is skipped, yet the refresh and the opening of the status list below still
    // happen.
    if (!FResultList.isEmpty() && its && its->ITSKontrol()) {
        // false: the state of the full list is queried, ticked or not.
        std::unique_ptr<TITSIslemleriDto> kayit =
            PaketKaydi(QStringLiteral("ITS Durum Sorgulama için Hazırlanıyor."), false);
        {
            // The block ends this progress display before the next one begins.
            auto bekle = Tools::Interaction().BeginProgress(
                QStringLiteral("ITS Bildirim"), QStringLiteral("Ürün Doğrulama Yapılıyor.\r\nLütfen bekleyiniz ..."), 0,
                false);
            its->UrunDogrulama(*kayit);
        }
        auto guncelle =
            Tools::Interaction().BeginProgress(QString(), QStringLiteral("ITS Durumları Güncelleniyor.."), 0, false);
        // After a failed call the records keep the states they had; the answers are written into
        // them only on success.
        if (kayit->OperationFailed)
            Tools::MessageDialog(QString(), kayit->ExceptionMsg);
        else
            K::DurumlariYaz(*kayit, FResultList);
    }
    Yenile();
    ui->lcbSeriDurum->setEnabled(true);
}

// Sends a purchase notification for the ticked packs. Nothing is built or sent until the user has
// agreed and at least one tick is found.
void TFKarekodKontrol::btnUzerimeAlClick()
{
    if (!SecilenlerIcinOnay(QStringLiteral("Seçili ürünler ve serileri için Mal Alım bildirimi Yapılacaktır.\r\n"
                                           "Devam etmek istiyor musunuz?")))
        return;
    std::unique_ptr<TITSIslemleriDto> kayit = PaketKaydi(QStringLiteral("Mal Alım Bildirimi Yapılıyor.."), true);
    // A second check, on the finished package: ticks alone do not prove that it contains serial
    // entries.
    if (kayit->SeriItems.empty()) {
        Tools::MessageDialog(kUyari, QStringLiteral("ITS'ye gönderilecek kayıt bulunamadı!"));
        return;
    }
    TakipIstemcileri::KuruluItsIslemleriService()->Alis_ITSOnay(*kayit);
    // Three outcomes: the call failed as a whole, it went through without an error, or it went
    // through with some. An ErrorCount of 2, for example, opens the result display and not the
    // success message.
    if (kayit->OperationFailed)
        Tools::MessageDialog(QStringLiteral("İTS İletişim Hatası"), kayit->ExceptionMsg);
    else if (kayit->ErrorCount < 1)
        Tools::MessageDialog(QStringLiteral("Bilgi"), QStringLiteral("İTS Mal Alım, Bildirimi Başarılı!"));
    else
        TakipSonuclari::ItsSonucunuGoster(this, *kayit);
}

void TFKarekodKontrol::btnDeaktivasyonIptalClick()
{
    // Availability is checked before the question, so the user is not asked to confirm something
    // that cannot be sent.
    std::unique_ptr<IItsIslemleriService> its = TakipIstemcileri::NewItsIslemleriService();
    if (!its || !its->ITSKontrol())
        return;
    if (!SecilenlerIcinOnay(QStringLiteral("Seçili karekodlarınız için Deaktivasyon İptal Bildirimi yapılacaktır.\r\n"
                                           "Devam etmek istiyor musunuz?")))
        return;
    // The previous outcome is removed at once, so a failed attempt does not leave old rows that
    // look like its result.
    ui->mtItsSonuc->Close();
    // A folder set in ItsKlasoru wins; when it is empty, the ITS folder below the application's
    // data path is used.
    const QString klasor = ItsKlasoru.isEmpty()
                               ? QDir(TAppManager::GetInstance().DataPath()).filePath(QStringLiteral("ITS"))
                               : ItsKlasoru;
    K::TDeaktivasyonIptalSonucu sonuc;
    {
        // The inner block closes the progress display before a message appears; sonuc is declared
        // outside it because the result is needed afterwards.
        auto ilerleme = Tools::Interaction().BeginProgress(QString(), QStringLiteral("Its Bildirimi Yapılıyor.."),
                                                           int(FResultList.size()), false);
        int i = 0;
        sonuc = K::DeaktivasyonIptal(*its, FResultList, klasor, QDateTime::currentDateTime(),
                                     [&](const QString &aBarkod) { ilerleme->Update(++i, aBarkod); });
    }
    // On an error the outcome rows stay empty and the list and its filter are left as they were.
    if (!sonuc.Hata.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("İTS İletişim Hatası"), sonuc.Hata);
        return;
    }
    QList<QVariantList> satirlar;
    for (const K::TIptalSonucu &s : sonuc.Satirlar)
        satirlar << QVariantList{s.Karekod, s.Aciklama};
    // The names are given in the same order as the values of each row, Karekod and then Aciklama.
    ui->mtItsSonuc->Open(std::make_unique<kalmora::ui::TFixedRowSource>(
        QStringList{QStringLiteral("Karekod"), QStringLiteral("Aciklama")}, satirlar));
    ui->mtItsSonuc->LoadAll();
    Tools::MessageDialog(QStringLiteral("Bilgi"), sonuc.Mesaj());
    FFiltreAcik = false;
    Yenile();
}

// Passes false, so the full list is handed over and a ticked row hidden by a filter is included.
// The success message and the refresh come only when the transfer was carried out.
void TFKarekodKontrol::btnHizliStokCikisClick()
{
    if (!SecilenleriCikar(QStringLiteral("Seçili ürünler ve serileri Hızlı Stok Çıkışına aktarılacaktır.\r\n"
                                         "Devam etmek istiyor musunuz?"),
                          QStringLiteral("Hızlı Stok Çıkışına Aktarılıyor.."), false, &K::HizliStokCikisi))
        return;
    Tools::MessageDialog(QStringLiteral("Bilgi"), QStringLiteral("Aktarım Tamamlandı"));
    FiltreyiYenidenAc();
}

// Passes true, unlike the quick exit: ticked rows that the status filter or the filter row hides
// stay out of this transfer.
void TFKarekodKontrol::btnMiadiDolanCikisClick()
{
    // The rows as the grid shows them.
    if (SecilenleriCikar(QStringLiteral("Seçili ürünler ve serileri, Zayiat / Miadı Dolan Stok Çıkışı bölümüne "
                                        "aktarılacaktır.\r\nDevam etmek istiyor musunuz?"),
                         QStringLiteral("Miadı Dolan Zaiyat Çıkışına Aktarılıyor.."), true, &K::ZayiatCikisi))
        FiltreyiYenidenAc();
}

// Common path of both exits: post the edit, check the ticks, ask, then run aCikis on the chosen
// rows. False means the transfer was not started; a failure during it leaves as an exception. On
// success the caller does the refresh.
bool TFKarekodKontrol::SecilenleriCikar(const QString &aSoru, const QString &aIlerleme, bool aGosterilenler,
                                        TCikis aCikis)
{
    BekleyenDuzenlemeyiKaydet();
    if (!SeciliVar()) {
        Tools::MessageDialog(kUyari, QStringLiteral("Seçili ürün bulunamadı!"));
        return false;
    }
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"), aSoru, mbNo))
        return false;
    QList<TKarekodKontrolDto *> satirlar;
    if (aGosterilenler)
        satirlar = GosterilenSatirlar();
    else
        for (TKarekodKontrolDto &s : FResultList)
            satirlar << &s;
    int secili = 0;
    // Counts the ticks only to size the progress display; aCikis receives the unticked rows as
    // well. With twelve rows and three ticks the maximum is 3.
    for (const TKarekodKontrolDto *s : std::as_const(satirlar))
        secili += s->Checked ? 1 : 0;
    auto ilerleme = Tools::Interaction().BeginProgress(QString(), aIlerleme, secili, false);
    int i = 0;
    // A manager of its own: after a failure nothing rolled back stays cached.
    std::unique_ptr<kalmora::orm::ObjectManager> manager = TDBConnection::GetInstance().CreateObjectManager();
    // After a failure the grid is rebuilt so that it matches the records as they now stand. The
    // bare throw then passes on the same exception, so the caller does not report completion.
    try {
        aCikis(*manager, satirlar, QDateTime::currentDateTime(), [&](const QString &aBarkod) { ilerleme->Update(++i, aBarkod); });
    } catch (...) {
        Yenile();
        throw;
    }
    return true;
}

void TFKarekodKontrol::btnExelAktarClick()
{
    // Posted first so that the sheet contains the tick just changed.
    BekleyenDuzenlemeyiKaydet();
    ExcelAktar();
}

// For ticked packs the codes come from the full list, one per line; otherwise the focused row
// gives one code, and no focus gives an empty text.
void TFKarekodKontrol::btnKarekodKopyalaClick(bool aSecililer)
{
    QString metin;
    if (aSecililer) {
        metin = K::SeciliKarekodlar(FResultList).join(QStringLiteral("\r\n"));
    } else if (const TKarekodKontrolDto *s = OdakSatiri()) {
        metin = K::Karekod(*s);
    }
    // A blank result leaves the clipboard as it was instead of emptying it.
    if (!metin.trimmed().isEmpty())
        Tools::CopyToMemory(metin);
}

// Ticks the rows that pass both filters; hidden rows keep the state they had. This allows ticking
// in stages: filter for one product, tick all, then filter for the next.
void TFKarekodKontrol::btnTumunuSecClick()
{
    BekleyenDuzenlemeyiKaydet();
    for (TKarekodKontrolDto *s : GosterilenSatirlar())
        s->Checked = true;
    // The ticks were written into the records past the grid, so the grid has to be reloaded to
    // show them.
    Yenile();
}

// Reaches the shown rows alone, so a tick on a hidden row survives and still counts for commands
// that work on the full list.
void TFKarekodKontrol::btnSeciliKaldirClick()
{
    BekleyenDuzenlemeyiKaydet();
    for (TKarekodKontrolDto *s : GosterilenSatirlar())
        s->Checked = false;
    Yenile();
}

// Sets the menu entries for the focused row just before the menu opens. It returns true even
// without a row; the entries that need one are then disabled.
bool TFKarekodKontrol::popMainPopup()
{
    const TKarekodKontrolDto *s = dsMain->rowCount() > 0 ? OdakSatiri() : nullptr;
    if (s)
        PublishContext();
    // The null test comes first, so an empty grid gives false here and for the slip test below.
    const bool urun = s && s->StokId > 0;
    if (ui->actSeriBilgi)
        ui->actSeriBilgi->setEnabled(urun);
    ui->actKarekodKopyala->setEnabled(urun);
    ui->actBorcIlacaGit->setEnabled(s && s->StokFisId > 0);
    return true;
}

void TFKarekodKontrol::btnHareketinYeriniGosterClick()
{
    const TKarekodKontrolDto *s = OdakSatiri();
    // Checked again although the menu disables the entry, because the method can be reached
    // without the menu having been prepared for this row.
    if (!s || s->StokFisId <= 0)
        return;
    // The same slip identifier is passed under two keys: for slip 15, both ID and LoadStokFisId
    // hold 15.
    TBStringList l;
    l.SetValue(QStringLiteral("ID"), QString::number(s->StokFisId));
    l.SetValue(QStringLiteral("LoadStokFisId"), QString::number(s->StokFisId));
    FormMenuHelper::HareketinYeriniGoster(this, sftBorcIlac, l);
}
