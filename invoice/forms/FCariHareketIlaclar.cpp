/*
 * Lists the items behind one account movement, taken from a prescription or a retail sale, and
 * compares their old total with the total at current prices. Goster reads the slip on first show,
 * fills the grid and sets the totals that cell colours, footer and button depend on. Moving
 * through the rows looks up stock and sale price for the focused item. For a retail debit note the
 * button brings the note up to date and then runs Goster again.
 */
#include "invoice/forms/FCariHareketIlaclar.h"

#include "common/ToolsDialogs.h"
#include "common/ToolsNumbers.h"
#include "data/Recete.h"
#include "data/Stok.h"
#include "data/StokFiyat.h"
#include "invoice/FaturaIslemleri.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxPopupMenu.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>

namespace {
// Column positions shared by the rows, field names and captions in Goster; the orders must stay
// the same. cSayi comes last and so equals the number of columns, 9.
enum { cBarkod, cUrunAdi, cKdv, cMiktar, cFiyat, cBrutFiyat, cTutar, cBrutTutar, cStokId, cSayi };
QString Para(double aValue) { return Tools::CurrToStrF(aValue); }
} // namespace

TFCariHareketIlaclar::TFCariHareketIlaclar(QWidget *aOwner)
    : TFRepoHareket(aOwner), FFaturaService(std::make_unique<TFaturaService>()), FSatirlar(new kalmora::ui::TGridModel(this))
{
    setObjectName(QStringLiteral("FCariHareketIlaclar"));
    setWindowTitle(QStringLiteral("Harekete Ait İlaçlar"));
    for (const char *b : {"btnNew", "btnDelete", "btnSave", "btnCancel", "btnSelect", "btnSelectAll", "btnSelectNone",
                          "btnDetail", "btnPrint"})
        if (QAction *a = Button(QString::fromLatin1(b)))
            a->setVisible(false);
    auto *alt = new QGridLayout(tsAltToplamlar());
    lblMevcut = new QLabel(tsAltToplamlar());
    lblMevcut->setObjectName(QStringLiteral("lblMevcut"));
    lblFiyat = new QLabel(tsAltToplamlar());
    lblFiyat->setObjectName(QStringLiteral("lblFiyat"));
    lblEskiToplam = new QLabel(tsAltToplamlar());
    lblEskiToplam->setObjectName(QStringLiteral("lblEskiToplam"));
    lblYeniToplam = new QLabel(tsAltToplamlar());
    lblYeniToplam->setObjectName(QStringLiteral("lblYeniToplam"));
    alt->addWidget(new QLabel(QStringLiteral("Mevcut"), tsAltToplamlar()), 0, 0);
    alt->addWidget(lblMevcut, 0, 1);
    alt->addWidget(new QLabel(QStringLiteral("Değişme Tarihi / Fiyat"), tsAltToplamlar()), 0, 2);
    alt->addWidget(lblFiyat, 0, 3);
    alt->addWidget(new QLabel(QStringLiteral("Eski Toplam"), tsAltToplamlar()), 1, 0);
    alt->addWidget(lblEskiToplam, 1, 1);
    alt->addWidget(new QLabel(QStringLiteral("Yeni Toplam"), tsAltToplamlar()), 1, 2);
    alt->addWidget(lblYeniToplam, 1, 3);
    // One action serves both the toolbar and the grid's popup menu, so enabling or disabling it
    // covers both.
    btnGuncelFiyatlariUygula =
        AddButton(QStringLiteral("btnGuncelFiyatlariUygula"), QStringLiteral("Güncel Fiyatları Uygula"), false);
    auto *pop = new kalmora::ui::TNorvik_cxPopupMenu(this);
    pop->setObjectName(QStringLiteral("popGrid"));
    pop->addAction(btnGuncelFiyatlariUygula);
    MasterGrid()->PopupMenu = pop;
    btnGuncelFiyatlariUygula->setEnabled(false);
    connect(btnGuncelFiyatlariUygula, &QAction::triggered, this, UserAction([this] { btnGuncelFiyatlariUygulaClick(); }));
    connect(MasterGrid(), &kalmora::ui::TNorvik_cxGrid::FocusedRowChanged, this, [this] { SatirOdakta(); });
    // Colours red a row without a barcode, such as the added charges of a prescription, and every
    // row when the retail note's amount differs from the current total. The members are read while
    // painting, so the colours follow the last Goster. The result says whether a colour was set.
    MasterGrid()->OnCustomDrawCell = [this](int aRow, QColor &, QColor &aText) {
        const bool kirmizi = FSatirlar->Value(aRow, cBarkod).toString().isEmpty() ||
                             (IsPerakendeBorcDekontu() && std::abs(FBorcTutari - YeniToplam) > 0.004);
        if (kirmizi)
            aText = Qt::red;
        return kirmizi;
    };
}

// Grid and model are both children's property of the form, so the link is cut before Qt deletes
// them in its own order.
TFCariHareketIlaclar::~TFCariHareketIlaclar()
{
    MasterGrid()->SetDataSource(nullptr);
}

// Loads once, on the first show, when the properties naming the slip have been set. A later show
// keeps the rows.
void TFCariHareketIlaclar::showEvent(QShowEvent *aEvent)
{
    TFRepoHareket::showEvent(aEvent);
    if (FGosterildi)
        return;
    FGosterildi = true;
    RunUserAction([this] { Goster(); });
}

// Reads the slip and rebuilds rows, totals and button state. A slip id below 1 or another slip
// type gives an empty list, not an error.
void TFCariHareketIlaclar::Goster()
{
    QList<QVariantList> rows;
    // The current total is price times quantity: 12.50 for 3 pieces gives 37.50. The old total is
    // taken from the movement as it stands.
    auto satir = [&rows](const TStokHareketiDto &d, double aGuncel) {
        rows << QVariantList{d.Barkod, d.UrunAdi, d.KdvOrani, d.Miktar, d.Fiyat, aGuncel, d.Tutar, aGuncel * d.Miktar,
                             d.StokId};
    };
    // Only the retail branch fills this, so it is reset here to keep an earlier amount from
    // surviving.
    FBorcTutari = 0;
    if (FInitialFisId >= 1 && FInitialFisTip == sftReceteliSatis) {
        // Uses the invoice service's object manager, so both services work on the same set of
        // loaded objects.
        TStokFisService<TRecete, TReceteRepository> recete(FFaturaService->ObjectManager());
        recete.Load(FInitialFisId);
        if (const TRecete *r = recete.Entity()) {
            for (const auto &d : recete.GetStokHareketleri())
                satir(*d, d->BrutFiyat);
            // Charges that belong to the prescription but to no item. They have no barcode and
            // stock id -1, and the same amount stands as old and current, so they raise both
            // totals equally and add nothing to the difference.
            const std::pair<const char *, double> ekler[] = {{"Reçete Katılım Payı Elden", r->RecKatilimElden()},
                                                             {"Muayene Katılım Payı Elden", r->MuayeneKatilimElden()},
                                                             {"HKP Tutarı", r->IlacKatPayiToplam()},
                                                             {"Fiyat Farkı", r->FiyatFarkiToplam()}};
            for (const auto &[adi, tutar] : ekler)
                rows << QVariantList{QString(), QString::fromUtf8(adi), 0.0, 0.0, tutar, tutar, tutar, tutar, -1};
        }
    } else if (FInitialFisId >= 1 && FInitialFisTip == sftPerakendeSatis) {
        // Load comes first: the movements and the debit amount below are asked from the service
        // without an id.
        FFaturaService->Load(FInitialFisId);
        for (const auto &d : FFaturaService->GetStokHareketleriWithGuncelFiyat())
            satir(*d, d->BrutFiyat);
        FBorcTutari = FFaturaService->GetBorcTutari();
    }
    FSatirlar->Open(std::make_unique<kalmora::ui::TFixedRowSource>(
        QStringList{QStringLiteral("Barkod"), QStringLiteral("UrunAdi"), QStringLiteral("KdvOrani"), QStringLiteral("Miktar"),
                    QStringLiteral("Fiyat"), QStringLiteral("BrutFiyat"), QStringLiteral("Tutar"), QStringLiteral("BrutTutar"),
                    QStringLiteral("StokId")},
        rows));
    const char *basliklar[cSayi] = {"Barkodu", "Ürün Adı", "Kdv", "Miktar", "Fiyat", "Güncel Fiyat", "Tutar", "Güncel Tutar", ""};
    for (int c = 0; c < cSayi; ++c) {
        FSatirlar->Column(c).Caption = QString::fromUtf8(basliklar[c]);
        FSatirlar->Column(c).ReadOnly = true;
    }
    FSatirlar->Column(cStokId).Visible = false;
    // Current prices are shown only for a retail debit note, the one case in which they can be
    // applied.
    FSatirlar->Column(cBrutFiyat).Visible = FSatirlar->Column(cBrutTutar).Visible = IsPerakendeBorcDekontu();
    for (int c : {cFiyat, cBrutFiyat, cTutar, cBrutTutar})
        FSatirlar->Column(c).DisplayFormat = QStringLiteral(",0.00");
    if (MasterGrid()->DataSource() != FSatirlar) {
        MasterGrid()->SetDataSource(FSatirlar);
        MasterGrid()->SetDataOptions(false, false, false, false);
    } else {
        MasterGrid()->ApplyColumnProperties();
    }
    // Summed from the rows on display, so the footer agrees with the grid.
    EskiToplam = YeniToplam = 0;
    for (const QVariantList &r : std::as_const(rows)) {
        EskiToplam += r.value(cTutar).toDouble();
        YeniToplam += r.value(cBrutTutar).toDouble();
    }
    lblEskiToplam->setText(Para(EskiToplam));
    lblYeniToplam->setText(Para(YeniToplam));
    lblEskiToplam->setVisible(IsPerakendeBorcDekontu());
    lblYeniToplam->setVisible(IsPerakendeBorcDekontu());
    // The margin of 0.004 lies below one kuruş: 100.00 against 100.01 enables the button, while a
    // rounding residue of the doubles does not.
    btnGuncelFiyatlariUygula->setEnabled(IsPerakendeBorcDekontu() && std::abs(FBorcTutari - YeniToplam) > 0.004);
    if (FSatirlar->rowCount() > 0)
        MasterGrid()->setCurrentIndex(FSatirlar->index(0, cUrunAdi));
    // Called directly as well, so the labels are also cleared when there is no row to focus.
    SatirOdakta();
}

// Empties both labels before anything else, so a row without a stock item, such as an added charge
// with id -1, does not show the figures of the previous row.
void TFCariHareketIlaclar::SatirOdakta()
{
    const int row = MasterGrid()->currentIndex().row();
    lblMevcut->clear();
    lblFiyat->clear();
    if (row < 0 || row >= FSatirlar->rowCount())
        return;
    TStok *stok = FFaturaService->FindStokById(FSatirlar->Value(row, cStokId).toInt());
    if (!stok)
        return;
    lblMevcut->setText(QString::number(FFaturaService->GetStokBakiye(stok)));
    // Takes the sale price valid at this moment. If there is none, the stock figure stays and the
    // price label is left blank.
    if (TStokFiyat *f = FFaturaService->FindStokFiyat(stok, sfytSatis, QDateTime::currentDateTime()))
        lblFiyat->setText(f->IslemTarihi().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" / ") + Para(f->Fiyat()));
}

// Asks with both totals from the last Goster, with "No" as the default. The new total is not
// passed on; the update is given only the service and the slip's and note's identifiers.
void TFCariHareketIlaclar::btnGuncelFiyatlariUygulaClick()
{
    if (!IsPerakendeBorcDekontu())
        return;
    const QString text = QStringLiteral("Fişe ait borç dekontu güncellenecektir. \r\nEski Tutar :") +
                         Tools::TutarMetni(EskiToplam) + QStringLiteral("\r\n") + QStringLiteral("Yeni Tutar :") +
                         Tools::TutarMetni(YeniToplam) + QStringLiteral("\r\n") +
                         QStringLiteral("Devam etmek istiyor musunuz?");
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"), text, mbNo))
        return;
    PerakendeBorcDekontunuGuncelle(*FFaturaService, FInitialFisId, FInitialCKBId, FInitialFisNo);
    Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Borç Dekontu Güncellendi."));
    // Reads everything again, so the colours and the button reflect the amount the note has now.
    Goster();
}
