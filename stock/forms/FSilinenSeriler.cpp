/*
 * Shows the kept serial rows of deleted prescriptions in the master grid and turns them into
 * data-matrix texts for the caller or the clipboard. The first show sets the date editor to today
 * and calls Yukle, which asks the serial service for rows, narrowed by patient and products or
 * not, and puts them into the model behind the grid. Karekod builds the text of one model row, and
 * both selecting and copying go through it. Clearing removes old rows through the same service and
 * then loads again.
 */
#include "stock/forms/FSilinenSeriler.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "common/widgets/ToolsWindows.h"
#include "data/Hasta.h"
#include "data/Recete.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "data/HastaService.h"
#include "stock/SeriMiadYedekService.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QToolBar>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QVBoxLayout>

using kalmora::ui::TGridColumn;

namespace {

// Shown columns first, then the ones the texts are made of.
const char *const kAlanlar[] = {"TARIH",   "KURUMADI", "HASTAADI", "HASTASADI", "URUNADI", "SERINO",
                                "ISLEMNO", "ID",       "BARKOD",   "PARTINO",   "MIADTARIHI"};
// Indexes into kAlanlar, used as column numbers of the model, so both lists must change together:
// fMiad is 10 and "MIADTARIHI" stands at position 10.
enum { fTarih, fKurum, fHasta, fHastaSoyadi, fUrun, fSeriNo, fIslemNo, fId, fBarkod, fPartiNo, fMiad };

} // namespace

TFSilinenSeriler::TFSilinenSeriler(QWidget *aOwner)
    : TFRepoHareket(aOwner), FService(std::make_unique<TSeriMiadYedekService>()),
      FHastaService(std::make_unique<TServiceBase<THasta, THastaRepository>>()), FListe(new kalmora::ui::TGridModel(this)),
      FdedTarih(new TNorvik_cxDateEdit(tsFisBilgileri())), FchckTumKayitGoster(new TNorvik_cxCheckBox(tsFisBilgileri()))
{
    setObjectName(QStringLiteral("FSilinenSeriler"));
    setWindowTitle(QStringLiteral("Silinen Seriler"));
    for (const char *b : {"btnNew", "btnDelete", "btnSave", "btnCancel", "btnDetail"})
        Button(QString::fromLatin1(b))->setVisible(false);
    Button(QStringLiteral("btnSelect"))->setText(QStringLiteral("Seç"));
    findChild<QWidget *>(QStringLiteral("pcAlt"))->hide();

    FdedTarih->setObjectName(QStringLiteral("dedTarih"));
    FchckTumKayitGoster->setObjectName(QStringLiteral("chckTumKayitGoster"));
    FchckTumKayitGoster->setText(QStringLiteral("Tüm Kayıtları Göster"));
    auto *ust = new QHBoxLayout(tsFisBilgileri());
    auto *etiket = new QLabel(QStringLiteral("Silinme Tarihi"), tsFisBilgileri());
    etiket->setBuddy(FdedTarih);
    ust->addWidget(etiket);
    ust->addWidget(FdedTarih);
    FdedTarih->setMaximumWidth(120);
    ust->addWidget(FchckTumKayitGoster);
    auto *durum = new QLabel(QStringLiteral("Space Tuşu ile çoklu seçim yapabilirsiniz."), tsFisBilgileri());
    durum->setObjectName(QStringLiteral("lblDurum"));
    ust->addStretch(1);
    ust->addWidget(durum);
    // The box changes the filter, so it loads at once. The date editor has no such connection,
    // because its date is read for clearing and not for the list.
    connect(FchckTumKayitGoster, &QCheckBox::toggled, this, [this] { RunUserAction([this] { Yukle(); }, this); });

    // One action serves both places, the tool bar in front of btnClose and the pop-up menu, so its
    // text and state cannot differ between them.
    auto buton = [this](const char *aAd, const char *aBaslik, std::function<void()> aIs) {
        QAction *a = AddButton(QString::fromLatin1(aAd), QString::fromUtf8(aBaslik), false);
        BarManager()->insertAction(Button(QStringLiteral("btnClose")), a);
        popMain()->addAction(a);
        connect(a, &QAction::triggered, this, [this, aIs] { RunUserAction(aIs, this); });
        return a;
    };
    buton("btnKarekodKopyala", "Ürün Karekod Kopyala", [this] { btnKarekodKopyalaClick(false); });
    buton("btnKarekodlariKopyala", "Ürün Karekodları Kopyala", [this] { btnKarekodKopyalaClick(true); });
    buton("btnSerileriTemizle", "Silinen Serileri Temizle", [this] { btnSerileriTemizleClick(); })
        ->setToolTip(QStringLiteral("Önceki Tarihli Serileri Temizle"));
    MasterGrid()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(MasterGrid(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &aAt) { popMain()->popup(MasterGrid()->viewport()->mapToGlobal(aAt)); });

    MasterGrid()->SetDataSource(FListe);
    kalmora::ui::TDevExpressGridProperties::Prepare(MasterGrid(), false, true, false, false, false, false, false, true);
    MasterGrid()->SetDataOptions(false, false, false, false);
}

// The model is a child of the window and is destroyed later by QObject, so the grid lets go of it
// while both still exist.
TFSilinenSeriler::~TFSilinenSeriler()
{
    MasterGrid()->SetDataSource(nullptr);
}

// Loads on the first show and not in the constructor, because RecetePointer and HastaId are
// properties set after construction. Later shows keep the rows and the date the user has chosen.
void TFSilinenSeriler::showEvent(QShowEvent *aEvent)
{
    TFRepoHareket::showEvent(aEvent);
    if (FAcildi)
        return;
    FAcildi = true;
    FdedTarih->SetDate(QDate::currentDate());
    RunUserAction([this] { Yukle(); }, this);
}

void TFSilinenSeriler::Yukle()
{
    // A null patient and an empty product text stand for no filter. The ticked box leaves them so,
    // and so does a window given neither a patient nor a prescription.
    THasta *hasta = nullptr;
    QStringList urunler;
    if (!FchckTumKayitGoster->isChecked()) {
        if (FHastaId > 0)
            hasta = FHastaService->GetById(FHastaId);
        // The property carries the address of a TRecete as a number. The prescription must outlive
        // this window's loads, since unticking the box reads it again. Lines without a product are
        // passed over, and repeats stay: products 12, 12 and 30 give "12,12,30".
        if (FRecetePointer)
            for (const TStokHareket *h : reinterpret_cast<TRecete *>(FRecetePointer)->StokHareketleri().Items())
                if (h && h->Stok())
                    urunler << QString::number(h->Stok()->Id());
    }
    QList<QVariantList> rows;
    for (const kalmora::orm::ResultRow &r : FService->GetReceteSilinenSeriMiadList(hasta, urunler.join(u','))) {
        QVariantList row;
        // Values are taken in the order of kAlanlar, which is what lets Karekod find them by enum
        // index.
        for (const char *alan : kAlanlar)
            row << r.Value(QString::fromLatin1(alan));
        rows << row;
    }
    QList<TGridColumn> sutunlar;
    const char *const basliklar[] = {"Silinme Tarihi", "Kurum Adı", "Hasta Adı", "Hasta Soyadı", "Ürün Adı", "Seri No",
                                     "İşlem No"};
    QStringList alanlar;
    for (int i = 0; i < int(std::size(kAlanlar)); ++i) {
        alanlar << QString::fromLatin1(kAlanlar[i]);
        // Seven captions cover the first seven fields. Index 6 ("ISLEMNO") is still shown under
        // its caption, while index 7 ("ID") and later ones take the field name as caption and stay
        // hidden.
        TGridColumn c = TGridColumn::Of(alanlar.last(),
                                        i < int(std::size(basliklar)) ? QString::fromUtf8(basliklar[i]) : alanlar.last());
        c.ReadOnly = true;
        c.Visible = i < int(std::size(basliklar));
        sutunlar << c;
    }
    sutunlar[fTarih].DisplayFormat = QStringLiteral("dd.MM.yyyy");
    FListe->Columns() = sutunlar;
    FListe->Open(std::make_unique<kalmora::ui::TFixedRowSource>(alanlar, rows));
    FListe->LoadAll();
}

// Three of the four values come from hidden columns, so those must stay in the model even though
// the user does not see them.
QString TFSilinenSeriler::Karekod(int aRow) const
{
    return TSeriMiadYedekService::Karekod(FListe->Value(aRow, fBarkod).toString(), FListe->Value(aRow, fSeriNo).toString(),
                                          FListe->Value(aRow, fPartiNo).toString(),
                                          FListe->Value(aRow, fMiad).toDateTime());
}

// Returns the marked rows as lines joined by CR LF. If no row is marked, "Karekod" is an empty
// text and the result is still Ok, so the caller has to expect that.
void TFSilinenSeriler::btnSelectClick()
{
    QStringList satirlar;
    for (int row : FListe->MarkedRows())
        satirlar << Karekod(row);
    FFormResult->SetValue(QStringLiteral("Karekod"), satirlar.join(QStringLiteral("\r\n")));
    FFormResult->SetResult(1);
    SetModalResult(mrOk);
}

void TFSilinenSeriler::btnKarekodKopyalaClick(bool aHepsi)
{
    QStringList satirlar;
    if (aHepsi) {
        // Goes through the model's rows, marked or not. The other branch takes the focused row,
        // whose index is -1 when the grid has no focus.
        for (int r = 0; r < FListe->rowCount(); ++r)
            satirlar << Karekod(r);
    } else if (const int row = MasterGrid()->currentIndex().row(); row >= 0 && row < FListe->rowCount()) {
        satirlar << Karekod(row);
    }
    const QString metin = satirlar.join(QStringLiteral("\r\n"));
    // Trimming also catches rows without texts: two empty ones join to a bare CR LF, and the
    // clipboard then keeps what it had.
    if (!metin.trimmed().isEmpty())
        Tools::CopyToMemory(metin);
}

void TFSilinenSeriler::btnSerileriTemizleClick()
{
    // An emptied or invalid date editor falls back to today, and the question below names the date
    // really used.
    const QDate tarih = FdedTarih->Date().isValid() ? FdedTarih->Date() : QDate::currentDate();
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("Silinme tarihi ") + tarih.toString(QStringLiteral("dd.MM.yyyy")) +
                                       QStringLiteral(" olan ve daha önceki tarihli seriler silinecektir!") +
                                       QStringLiteral("\r\n") + QStringLiteral("Devam etmek istiyor musunuz?"),
                                   mbNo))
        return;
    // The last second of the day makes the chosen day itself part of the range, as the question
    // says: a row deleted at 14:30 that day lies before the limit, which midnight would not give.
    FService->SilinenSerileriTemizle(QDateTime(tarih, QTime(23, 59, 59)));
    Yukle();
}
