/*
 * Lists one product's purchases for a chosen period and supplier or customer account, with their
 * average cost beneath. The constructor builds the filter, the columns and the popup menu but
 * reads no data. The first show prepares the filter and loads; after that each filter change loads
 * again through Yukle, which refills the model, the cost label and the menu state. FStokID must
 * therefore be set before the form is first shown. Cells are addressed by TAlan numbers
 * throughout, so the enum, the field names and the row values have to keep one common order.
 */
#include "stock/forms/FStokAlisFiyat.h"

#include "common/ApplicationConsts.h"
#include "common/BStringList.h"
#include "data/Cari.h"
#include "select/FKartSecim.h"
#include "stock/StokFiyatGecmisi.h"
#include "stock/StokService.h"
#include "stock/forms/TarihCariFiltresi.h"
#include "ui/DevExpressHelpers.h"
#include "ui/FormMenuHelper.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxPopupMenu.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/providers/SearchButtonProviders.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>

using kalmora::ui::TGridColumn;
using kalmora::ui::TGridModel;

namespace {

// The shown columns in their order, the discounts among them, then the
// row's own values.
constexpr int IskontoSayisi = 15;
// These values are column indexes in the model. With 15 discounts, fIskonto1 is 12, the discounts
// take 12 to 26, fTutar is 27 and fStokHareketId is 30. A new field needs the same place here, in
// Alanlar and in Satir, and a caption if it stands before the discounts.
enum TAlan { fTarih, fCariUnvan, fFaturaNo, fKdvAlisFiyat, fKdvSatisFiyat, fOran, fOrtVadeTarihi, fOrtVadeGun,
             fMiktar, fMalFazlasi, fBirimFiyat, fKdv, fIskonto1, fTutar = fIskonto1 + IskontoSayisi, fFBDatasindan,
             fStokFisId, fStokHareketId };

QStringList Alanlar()
{
    QStringList list{QStringLiteral("Tarih"),        QStringLiteral("CariUnvan"),     QStringLiteral("FaturaNo"),
                     QStringLiteral("KdvAlisFiyat"), QStringLiteral("KdvSatisFiyat"), QStringLiteral("Oran"),
                     QStringLiteral("OrtVadeTarihi"), QStringLiteral("OrtVadeGun"),   QStringLiteral("Miktar"),
                     QStringLiteral("MalFazlasi"),   QStringLiteral("BirimFiyat"),    QStringLiteral("KDV")};
    for (int i = 1; i <= IskontoSayisi; ++i)
        list << QStringLiteral("Iskonto%1").arg(i);
    list << QStringLiteral("Tutar") << QStringLiteral("FBDatasindan") << QStringLiteral("StokFisId")
         << QStringLiteral("StokHareketId");
    return list;
}

// Flattens one purchase into 12 leading values, its discounts and 4 closing values, 31 in all.
// Iskonto must hold exactly IskontoSayisi entries: one fewer would move the amount to index 26,
// and every later read by TAlan would hit the wrong value.
QVariantList Satir(const TStokFiyatDto &a)
{
    // An invalid average due date becomes an empty QVariant, so the cell holds no value instead of
    // an invalid date.
    QVariantList row{a.Tarih.date(),  a.CariUnvan,  a.FaturaNo, a.KdvAlisFiyat,
                     a.KdvSatisFiyat, a.Oran,
                     a.OrtVadeTarihi.isValid() ? QVariant(a.OrtVadeTarihi.date()) : QVariant(),
                     a.OrtVadeGun,    a.Miktar,     a.MalFazlasi, a.BirimFiyat, a.KDV};
    for (double iskonto : a.Iskonto)
        row << iskonto;
    row << a.Tutar << a.FBDatasindan << a.StokFisId << a.StokHareketId;
    return row;
}

bool ParaAlani(int aAlan)
{
    return aAlan == fKdvAlisFiyat || aAlan == fKdvSatisFiyat || aAlan == fBirimFiyat || aAlan == fTutar;
}

} // namespace

// FGecmis is built from *FStokService, so FStokService has to be declared before it in the class:
// members are initialised in declaration order, whatever the order written here.
TFStokAlisFiyat::TFStokAlisFiyat(QWidget *aOwner)
    : TFRepoHareket(aOwner), FStokService(std::make_unique<TStokService>()),
      FGecmis(std::make_unique<TStokFiyatGecmisi>(*FStokService)), FAlislar(new TGridModel(this))
{
    setObjectName(QStringLiteral("FStokAlisFiyat"));
    setWindowTitle(QStringLiteral("Alış Fiyatları"));
    TarihCariFiltresi::DuzenlemeDugmeleriniGizle(this);

    auto *ust = new QGridLayout(tsFisBilgileri());
    const TarihCariFiltresi::TKontroller filtre = TarihCariFiltresi::Olustur(tsFisBilgileri(), ust);
    dedBasTarih = filtre.BasTarih;
    dedBitTarih = filtre.BitTarih;
    sbeCari = filtre.Cari;

    auto *alt = new QGridLayout(tsAltToplamlar());
    lblOrtalamaMaliyet = new QLabel(QStringLiteral("0 ₺"), tsAltToplamlar());
    lblOrtalamaMaliyet->setObjectName(QStringLiteral("lblOrtalamaMaliyet"));
    alt->addWidget(new QLabel(QStringLiteral("Ortalama Maliyet"), tsAltToplamlar()), 0, 0);
    alt->addWidget(lblOrtalamaMaliyet, 0, 1);
    alt->setColumnStretch(2, 1);

    const QStringList alanlar = Alanlar();
    // The captions shown, in the order of the fields (the discounts apart).
    const QStringList basliklar{QStringLiteral("Tarih"),          QStringLiteral("Cari Ünvanı"),
                                QStringLiteral("Fatura No"),      QStringLiteral("Kdv'li Alış Fiyatı"),
                                QStringLiteral("Kdv'li Satış Fiyatı"), QStringLiteral("Kar(%)"),
                                QStringLiteral("Ort. Vade Tarihi"), QStringLiteral("Ort. Vade Gün"),
                                QStringLiteral("Miktar"),         QStringLiteral("Mal Fazlası"),
                                QStringLiteral("Birim Fiyat"),    QStringLiteral("KDV")};
    for (int i = 0; i < alanlar.size(); ++i) {
        // value(i) gives an empty string past the 12 captions. The discounts and the amount get
        // theirs below; the last three columns stay without one, as they are hidden.
        QString baslik = basliklar.value(i);
        if (i >= fIskonto1 && i < fIskonto1 + IskontoSayisi)
            baslik = QStringLiteral("İskonto %1").arg(i - fIskonto1 + 1);
        else if (i == fTutar)
            baslik = QStringLiteral("Tutar");
        TGridColumn c = TGridColumn::Of(alanlar.at(i), baslik);
        c.ReadOnly = true;
        // Hides the sixth to fifteenth discount (indexes 17 to 26) and everything after the
        // amount. Index 16, the fifth discount, and index 27, the amount, stay visible.
        c.Visible = i < fTutar + 1 && !(i >= fIskonto1 + 5 && i < fIskonto1 + IskontoSayisi);
        if (ParaAlani(i))
            c.DisplayFormat = QStringLiteral(",0.00");
        FAlislar->Columns() << c;
    }
    MasterGrid()->SetDataSource(FAlislar);
    kalmora::ui::TDevExpressGridProperties::Prepare(MasterGrid());
    MasterGrid()->SetDataOptions(false, false, false, false);
    // The colour goes by row, not by cell. A positive sixth discount, the first one hidden at the
    // start, wins over the red of FBDatasindan rows.
    MasterGrid()->OnCustomDrawCell = [this](int aRow, QColor &, QColor &aText) {
        if (FAlislar->Value(aRow, fIskonto1 + 5).toDouble() > 0)
            aText = Qt::magenta;
        else if (FAlislar->Value(aRow, fFBDatasindan).toBool())
            aText = Qt::red;
        else
            aText = Qt::black;
        return true;
    };

    btnHareketinYeriniGoster = AddButton(QStringLiteral("btnHareketinYeriniGoster"),
                                         QStringLiteral("Hareketin Yerini Göster"), false);
    connect(btnHareketinYeriniGoster, &QAction::triggered, this,
            UserAction([this] { btnHareketinYeriniGosterClick(); }));
    btnIskontolar = AddButton(QStringLiteral("btnIskontolar"), QStringLiteral("İskontoları Göster"), false);
    connect(btnIskontolar, &QAction::triggered, this, UserAction([this] { btnIskontolarClick(); }));
    auto *pop = new kalmora::ui::TNorvik_cxPopupMenu(this);
    pop->setObjectName(QStringLiteral("popGrid"));
    pop->addAction(btnHareketinYeriniGoster);
    pop->addAction(btnIskontolar);
    pop->BeforePopup = [this](QObject *) {
        MenuDurumu();
        return true;
    };
    MasterGrid()->PopupMenu = pop;
    connect(MasterGrid(), &kalmora::ui::TNorvik_cxGrid::FocusedRowChanged, this, [this] { MenuDurumu(); });
}

TFStokAlisFiyat::~TFStokAlisFiyat()
{
    // Runs before the members and child objects are destroyed, so the grid lets go of the model
    // while both still exist.
    MasterGrid()->SetDataSource(nullptr);
}

void TFStokAlisFiyat::showEvent(QShowEvent *aEvent)
{
    TFRepoHareket::showEvent(aEvent);
    // The filter is set up and the list loaded on the first show; showing the form again keeps the
    // period and rows as they were.
    if (FGosterildi)
        return;
    FGosterildi = true;
    RunUserAction([this] {
        TarihCariFiltresi::Baslat({dedBasTarih, dedBitTarih, sbeCari}, FStokService->ObjectManager(), this, [this] { FiltreDegisti(); });
        Yukle();
    });
}

void TFStokAlisFiyat::FiltreDegisti()
{
    RunUserAction([this] { Yukle(); });
}

void TFStokAlisFiyat::Yukle()
{
    auto *cari = TarihCariFiltresi::SeciliCari(sbeCari);
    const TOwningList<TStokFiyatDto> alislar =
        FGecmis->AlisFiyatlari(FStokID, QDateTime(dedBasTarih->Date(), QTime(0, 0)),
                               QDateTime(dedBitTarih->Date(), QTime(0, 0)), cari);
    // The rows hold copies of the values, since alislar and its purchases are released when this
    // method ends.
    QList<QVariantList> rows;
    for (const auto &a : alislar)
        rows << Satir(*a);
    FAlislar->Open(std::make_unique<kalmora::ui::TFixedRowSource>(Alanlar(), std::move(rows)));
    // The average comes from the purchases themselves, not from the grid's cells. In Turkish
    // format 1234.5 reads "1.234,50 ₺"; zero or less reads "0 ₺".
    const double maliyet = TStokFiyatGecmisi::OrtalamaMaliyet(alislar);
    lblOrtalamaMaliyet->setText(maliyet > 0 ? QLocale(QLocale::Turkish).toString(maliyet, 'f', 2) + QStringLiteral(" ₺")
                                            : QStringLiteral("0 ₺"));
    InputControlManager()->SetModified(false);
    MenuDurumu();
}

// Answers -1 when no row is focused or the index lies beyond the rows now loaded; callers must
// test for it before reading a cell.
int TFStokAlisFiyat::OdakSatiri() const
{
    const int row = MasterGrid()->currentIndex().row();
    return row >= 0 && row < FAlislar->rowCount() ? row : -1;
}

// Called after a load, on a change of focused row and just before the popup opens, so the action
// matches the row in focus. It is enabled when the row is not marked FBDatasindan and
// FormMenuHelper accepts its document, passed as "ID=42" for a StokFisId of 42.
void TFStokAlisFiyat::MenuDurumu()
{
    const int row = OdakSatiri();
    bool acilir = false;
    if (row >= 0 && !FAlislar->Value(row, fFBDatasindan).toBool()) {
        TBStringList list;
        list.Add(QStringLiteral("ID=") + QString::number(FAlislar->Value(row, fStokFisId).toInt()));
        acilir = FormMenuHelper::CanHareketinYeriniGoster(sftAlisFaturasi, list);
    }
    btnHareketinYeriniGoster->setEnabled(acilir);
}

void TFStokAlisFiyat::btnHareketinYeriniGosterClick()
{
    const int row = OdakSatiri();
    // The earlier program's rows have no document here.
    if (row < 0 || FAlislar->Value(row, fFBDatasindan).toBool())
        return;
    TBStringList list;
    list.Add(QStringLiteral("ID=") + QString::number(FAlislar->Value(row, fStokFisId).toInt()));
    FormMenuHelper::HareketinYeriniGoster(this, sftAlisFaturasi, list);
}

// The button's caption is the state: "İskontoları Göster" means the later discounts are hidden.
// Changing that text in the constructor alone would break the toggle.
void TFStokAlisFiyat::btnIskontolarClick()
{
    const bool goster = btnIskontolar->text() == QStringLiteral("İskontoları Göster");
    for (int i = fIskonto1 + 5; i < fIskonto1 + IskontoSayisi; ++i)
        FAlislar->Column(i).Visible = goster;
    // Visible was changed on the model's columns; this call brings the change to the grid.
    MasterGrid()->ApplyColumnProperties();
    btnIskontolar->setText(goster ? QStringLiteral("İskontoları Gizle") : QStringLiteral("İskontoları Göster"));
}
