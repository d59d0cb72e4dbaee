/*
 * Shows the unsettled exchange movements of one account in a read-only grid, with debt, credit and
 * balance below, and lets the user settle, print or close. The constructor builds the columns,
 * labels and buttons; LoadEntity then fetches the records and fills the grid and the totals from
 * them. Printing uses the records kept by that load and does not query again. Settling writes
 * nothing here: after a confirmation the window just closes with Ok, where the close button gives
 * Cancel.
 */
#include "stock/forms/FFBTakasEkstresi.h"

#include "common/ToolsDialogs.h"
#include "common/ToolsNumbers.h"
#include "db/SeriBilgileriRaporu.h"
#include "stock/forms/PencereAraclari.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/WindowRegistry.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

using kalmora::ui::TGridColumn;

namespace {

// Column positions, in the same order as the names in Alanlar, the titles in the constructor and
// the values in LoadEntity. A new column has to go into all four at the same place.
enum { fIslemTarihi, fGirisCikis, fBarkod, fUrunAdi, fMiktar, fFiyat, fTutar };

// Built on the first call and kept for the life of the program, so the reference stays valid. The
// grid columns and the row source both take their field names from here, which keeps them matched.
const QStringList &Alanlar()
{
    static const QStringList alanlar{QStringLiteral("IslemTarihi"), QStringLiteral("GirisCikisIzah"),
                                     QStringLiteral("Barkod"),      QStringLiteral("UrunAdi"),
                                     QStringLiteral("Miktar"),      QStringLiteral("Fiyat"),
                                     QStringLiteral("Tutar")};
    return alanlar;
}

// Gives the grid and the printed report the same wording; a value other than in or out falls to
// the last text.
QString GirisCikisIzah(TStokHareketTipi aTip)
{
    switch (aTip) {
    case shrtGiris:
        return QStringLiteral("Giriş");
    case shrtCikis:
        return QStringLiteral("Çıkış");
    default:
        return QStringLiteral("Hepsi");
    }
}

} // namespace

TFFBTakasEkstresi::TFFBTakasEkstresi(QWidget *aOwner) : TFRepoHareket(aOwner), FSatirlar(new kalmora::ui::TGridModel(this))
{
    setObjectName(QStringLiteral("FFBTakasEkstresi"));
    setWindowTitle(QStringLiteral("Önceden Kalan Uzlaşılmamış Takaslar "));
    // Nothing to edit: no header page, no tool bar.
    tsFisBilgileri()->setVisible(false);
    BarManager()->setVisible(false);

    const QStringList basliklar{QStringLiteral("İşlem Tarihi"), QStringLiteral("Giriş/Çıkış"), QStringLiteral("Barkod"),
                                QStringLiteral("Ürün Adı"),     QStringLiteral("Miktar"),      QStringLiteral("Fiyat"),
                                QStringLiteral("Tutar")};
    // Names and titles are paired by index, so both lists need the same length.
    for (int i = 0; i < Alanlar().size(); ++i) {
        TGridColumn c = TGridColumn::Of(Alanlar().at(i), basliklar.at(i));
        c.ReadOnly = true;
        // fMiktar is 4, so columns 4 to 6, quantity, price and amount, get the number format.
        if (i >= fMiktar)
            c.DisplayFormat = QStringLiteral(",0.00");
        FSatirlar->Columns() << c;
    }
    MasterGrid()->SetDataSource(FSatirlar);
    kalmora::ui::TDevExpressGridProperties::Prepare(MasterGrid());
    MasterGrid()->SetDataOptions(false, false, false, false);

    auto *alt = new QGridLayout(tsAltToplamlar());
    // The labels belong to the totals page, which deletes them; the members only point to them.
    auto etiket = [this](const char *aAd) {
        auto *l = new QLabel(tsAltToplamlar());
        l->setObjectName(QString::fromLatin1(aAd));
        return l;
    };
    FlblBorc = etiket("lblToplamBorc");
    FlblAlacak = etiket("lblToplamAlacak");
    FlblBakiye = etiket("lblBakiye");
    alt->addWidget(new QLabel(QStringLiteral("Toplam Borç"), tsAltToplamlar()), 0, 0);
    alt->addWidget(FlblBorc, 0, 1);
    alt->addWidget(new QLabel(QStringLiteral("Toplam Alacak"), tsAltToplamlar()), 1, 0);
    alt->addWidget(FlblAlacak, 1, 1);
    alt->addWidget(new QLabel(QStringLiteral("Bakiye"), tsAltToplamlar()), 2, 0);
    alt->addWidget(FlblBakiye, 2, 1);
    FbtnSilUzlas = new QPushButton(QStringLiteral("Sil Uzlaş"), tsAltToplamlar());
    FbtnSilUzlas->setObjectName(QStringLiteral("btnSilUzlas"));
    FbtnYazdir = new QPushButton(QStringLiteral("Yazdır"), tsAltToplamlar());
    FbtnYazdir->setObjectName(QStringLiteral("btnYazdir"));
    FbtnKapat = new QPushButton(QStringLiteral("Kapat"), tsAltToplamlar());
    FbtnKapat->setObjectName(QStringLiteral("btnKapat"));
    // Column 2 holds no widget and takes the spare width, which pushes the buttons in column 3 to
    // the right edge.
    alt->setColumnStretch(2, 1);
    alt->addWidget(FbtnSilUzlas, 0, 3);
    alt->addWidget(FbtnYazdir, 1, 3);
    alt->addWidget(FbtnKapat, 2, 3);
    connect(FbtnSilUzlas, &QPushButton::clicked, this, UserAction([this] { SilUzlas(); }));
    connect(FbtnYazdir, &QPushButton::clicked, this, UserAction([this] { Yazdir(); }));
    connect(FbtnKapat, &QPushButton::clicked, this, [this] {
        // The result goes to both places, as in SilUzlas, so the form result and the modal result
        // agree.
        FFormResult->SetResult(FormResultCode::Cancel);
        SetModalResult(FormResultCode::Cancel);
    });
    resize(900, 560);
}

TFFBTakasEkstresi::~TFFBTakasEkstresi()
{
    // The model is a child of the window and is deleted after this body has run. Detaching it
    // while both still exist keeps the grid from holding a deleted model during the teardown.
    MasterGrid()->SetDataSource(nullptr);
}

void TFFBTakasEkstresi::LoadEntity(int aFbCariId)
{
    FKayitlar = FService.GetFBTakasEkstresi(aFbCariId);
    QList<QVariantList> rows;
    // The values follow the order of Alanlar. The grid gets the date alone, while the report in
    // Yazdir gets the full date and time.
    for (const TFBTakasEkstresiDO &d : FKayitlar)
        rows << QVariantList{d.IslemTarihi.date(), GirisCikisIzah(d.GirisCikis), d.Barkod, d.UrunAdi,
                             d.Miktar,           d.Fiyat,                    d.Tutar};
    FSatirlar->Open(std::make_unique<kalmora::ui::TFixedRowSource>(Alanlar(), std::move(rows)));
    FToplamlar = TTakasService::FBTakasToplamlari(FKayitlar);
    double bakiye = 0;
    QString tip;
    // Fills bakiye and tip from the signed balance; the label shows the two together, with a space
    // between.
    Tools::SetBalanceAndBalanceType(FToplamlar.Bakiye(), bakiye, tip);
    FlblBorc->setText(Tools::CurrToStrF(FToplamlar.Borc));
    FlblAlacak->setText(Tools::CurrToStrF(FToplamlar.Alacak));
    FlblBakiye->setText(Tools::CurrToStrF(bakiye) + QLatin1Char(' ') + tip);
    // Printing needs at least one record and an available report preview.
    FbtnYazdir->setEnabled(!FKayitlar.isEmpty() && PencereAraclari::RaporOnizlemeVar());
    // With no rows there is no valid first index to select.
    if (FSatirlar->rowCount() > 0)
        MasterGrid()->setCurrentIndex(FSatirlar->index(0, 0));
    // Done last, so that filling the window does not count as a change by the user.
    InputControlManager()->SetModified(false);
}

void TFFBTakasEkstresi::SilUzlas()
{
    // Without a confirmation the window stays open and no result is set.
    if (!Tools::ConfirmationDialog(
            QStringLiteral("Onay"),
            QStringLiteral("Daha önceden gelen uzlaşılmamış takaslarınız silinerek uzlaşma sağlanacaktır. Bu işlemi "
                           "Takas Eczanesi ile mutabakat sağlandı ise yapmanız gerekmektedir. Yapılan işlemin geriye "
                           "dönüşü yoktur. Devam etmek istiyor musunuz?"),
            mbNo))
        return;
    FFormResult->SetResult(FormResultCode::Ok);
    SetModalResult(FormResultCode::Ok);
}

void TFFBTakasEkstresi::Yazdir()
{
    // The button is still enabled before the first LoadEntity, so an empty list is checked here
    // too.
    if (FKayitlar.isEmpty())
        return;
    // The ten fields are matched by position with the ten values of each row below. The direction
    // goes in twice, as a number and as its text.
    TRaporVeriSeti veri{QStringLiteral("Takas Hareketleri"),
                        {{QStringLiteral("Id"), QMetaType::Int, 0},
                         {QStringLiteral("StokId"), QMetaType::Int, 0},
                         {QStringLiteral("IslemTarihi"), QMetaType::QDateTime, 0},
                         {QStringLiteral("GirisCikis"), QMetaType::Int, 0},
                         {QStringLiteral("GirisCikisIzah"), QMetaType::QString, 5},
                         {QStringLiteral("Barkod"), QMetaType::QString, 0},
                         {QStringLiteral("UrunAdi"), QMetaType::QString, 0},
                         {QStringLiteral("Miktar"), QMetaType::Double, 0},
                         {QStringLiteral("Fiyat"), QMetaType::Double, 0},
                         {QStringLiteral("Tutar"), QMetaType::Double, 0}},
                        {}};
    for (const TFBTakasEkstresiDO &d : FKayitlar)
        veri.Satirlar << QVariantList{d.Id,      d.StokId,  d.IslemTarihi, int(d.GirisCikis), GirisCikisIzah(d.GirisCikis),
                                      d.Barkod, d.UrunAdi, d.Miktar,      d.Fiyat,           d.Tutar};
    // The list takes a copy of the data set, so the rows have to be complete before this point.
    QList<TRaporVeriSeti> veriSetleri{veri};
    PencereAraclari::RaporOnizle(this, veriSetleri,
                                 {{QStringLiteral("RaporBolumAdi"), QStringLiteral("TFFBTakasEkstresi")},
                                  {QStringLiteral("RaporTasarimAdi"), QStringLiteral("Varsayılan")},
                                  {QStringLiteral("AskForTasarimAdi"), true}});
}
