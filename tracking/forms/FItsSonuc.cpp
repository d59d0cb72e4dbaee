/*
 * Shows the packs of one drug-tracking record that carry a result text, and lets the user mark
 * them for saving or for a stock exit. TPaketSatirlari presents the packs as grid rows but holds
 * only pointers to them, so marks and exits land directly in the opener's record, which must
 * outlive the form. ListeyiYukle builds a new row source each time, and that is how packs exited
 * meanwhile drop out. The commands reach packs through GosterilenPaketler and SeciliPaketler,
 * which leave out rows the grid hides.
 */
#include "tracking/forms/FItsSonuc.h"

#include "common/ApplicationExceptions.h"
#include "common/TextCodec.h"
#include "common/ToolsDialogs.h"
#include "common/widgets/ToolsWindows.h"
#include "stock/HizliStokGirisiService.h"
#include "tracking/ItsSonucIslemleri.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

using kalmora::ui::TGridColumn;
using kalmora::ui::TGridModel;

namespace {

// These numbers index kAlanlar, the headings in the constructor and the values from Satir, so all
// four must keep one order.
enum { colId, colIsSelected, colBarkod, colUrunAdi, colSeriNo, colAciklama, colMiadTarihi, colPartiNo, colIsCikis };
const QStringList kAlanlar{QStringLiteral("ID"),       QStringLiteral("IsSelected"), QStringLiteral("Barkod"),
                           QStringLiteral("UrunAdi"),  QStringLiteral("SeriNo"),     QStringLiteral("Aciklama"),
                           QStringLiteral("MiadTarihi"), QStringLiteral("PartiNo"),  QStringLiteral("IsCikis")};

// What the user sees of a failure: its message, the window stays.
void Calistir(const std::function<void()> &aIs)
{
    // The EAbort handler stands first so that an abort ends quietly and does not reach the
    // handlers that show a message. Nothing derived from these types leaves the function, which
    // matters because it is called from Qt slots.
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

// The packs with a result text that were not exited, as rows; a posted row
// writes its mark into its pack at once.
class TFItsSonuc::TPaketSatirlari : public kalmora::ui::TNesneSatirlari<TSeriNoItemDto> {
public:
    // The choice of packs is made once, here. A pack whose IsCikis turns true later keeps its row
    // until a new source is built. A null record gives an empty list.
    explicit TPaketSatirlari(TITSIslemleriDto *aDto)
    {
        if (aDto)
            for (const auto &p : aDto->SeriItems)
                if (!p->Aciklama.isEmpty() && !p->IsCikis)
                    FNesneler << p.get();
    }
    QList<kalmora::ui::TGridField> Fields() const override
    {
        QList<kalmora::ui::TGridField> f = kalmora::ui::TMemoryRowSource::FieldsNamed(kAlanlar, true);
        // Only the mark can be edited; the other fields stay read only as FieldsNamed made them.
        f[colIsSelected].ReadOnly = false;
        return f;
    }
    QVariantList Post(int aRow, const QVariantList &aValues) override
    {
        TSeriNoItemDto *p = Paket(aRow);
        // Only the mark is taken from the posted values. The row handed back is built again from
        // the pack, so the grid shows what the record really holds.
        if (p)
            p->IsSelected = aValues.value(colIsSelected).toBool();
        return p ? Satir(*p) : aValues;
    }
    // A row of -1, as an index without focus gives, yields null, so callers need only one test.
    TSeriNoItemDto *Paket(int aRow) const { return aRow >= 0 && aRow < FNesneler.size() ? FNesneler[aRow] : nullptr; }

protected:
    QVariantList Satir(const TSeriNoItemDto &p) const override
    {
        return {p.SeriHarID, p.IsSelected, p.Barkod,     p.Urunadi, p.SeriNo,
                p.Aciklama,  p.MiadTarihi, p.PartiNo, p.IsCikis};
    }
};

TFItsSonuc::TFItsSonuc(QWidget *aOwner) : TFRepoForm(aOwner), FSatirlar(new TGridModel(this))
{
    setObjectName(QStringLiteral("FItsSonuc"));
    setWindowTitle(QStringLiteral("Its Sonuç"));
    auto *layout = new QVBoxLayout(this);
    FBar = new QToolBar(this);
    FBar->setObjectName(QStringLiteral("BarManager"));
    QAction *hepsi = FBar->addAction(QStringLiteral("Hepsi"));
    hepsi->setObjectName(QStringLiteral("btnSelectAll"));
    QAction *kaldir = FBar->addAction(QStringLiteral("Kaldır"));
    kaldir->setObjectName(QStringLiteral("btnSelectNone"));
    layout->addWidget(FBar);

    FGrid = new kalmora::ui::TNorvik_cxGrid(this);
    FGrid->setObjectName(QStringLiteral("BrowseGridView"));
    layout->addWidget(FGrid, 1);

    auto *alt = new QHBoxLayout;
    auto buton = [this, alt](const char *aAd, const char *aMetin) {
        auto *b = new QPushButton(QString::fromUtf8(aMetin), this);
        b->setObjectName(QString::fromLatin1(aAd));
        alt->addWidget(b);
        return b;
    };
    FDosyaSakla = buton("btnDosyaSakla", "Dosya Olarak Sakla");
    FSeriCikis = buton("btnSeriCikis", "Serinin Çıkışını Yap");
    alt->addStretch();
    FCikis = buton("btnCikis", "Çıkış");
    layout->addLayout(alt);

    QList<TGridColumn> &kolonlar = FSatirlar->Columns();
    const QStringList basliklar{QString(),     QString(),        QStringLiteral("Barkod"), QStringLiteral("Ürün Adı"),
                                QStringLiteral("Seri No"), QStringLiteral("Açıklama"), QString(), QString(), QString()};
    for (int i = 0; i < kAlanlar.size(); ++i) {
        TGridColumn c = TGridColumn::Of(kAlanlar[i], basliklar[i]);
        c.ReadOnly = i != colIsSelected;
        // Columns 1 to 5, from the mark to the result text, are visible. The others have empty
        // headings and only travel with the row.
        c.Visible = i >= colIsSelected && i <= colAciklama;
        kolonlar << c;
    }
    // Taken after the loop, because appending further columns could move the list's storage and
    // leave this reference dangling.
    TGridColumn &sec = FSatirlar->Column(colIsSelected);
    sec.Properties = kalmora::ui::CheckBoxProperties;
    // Each change of the mark is posted at once.
    sec.OnValueChanged = [this](int) { FSatirlar->Post(); };
    kalmora::ui::TDevExpressGridProperties::Prepare(FGrid, false, true, false, true, false, false, false, false, false);
    FGrid->SetDataOptions(false, true, false, false);
    FGrid->SetFilterRowVisible(true);

    FPopup = new QMenu(this);
    FPopup->setObjectName(QStringLiteral("PopupMenu"));
    QAction *kopyala = FPopup->addAction(QStringLiteral("Ürün Karekod Kopyala"));
    kopyala->setObjectName(QStringLiteral("miKarekodKopyala"));
    QAction *hepsiniSec = FPopup->addAction(QStringLiteral("Hepsini Seç"));
    hepsiniSec->setObjectName(QStringLiteral("miHepsiniSec"));
    QAction *secimiKaldir = FPopup->addAction(QStringLiteral("Seçimi Kaldır"));
    secimiKaldir->setObjectName(QStringLiteral("miSecimiKaldir"));
    FGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &aPos) { FPopup->popup(FGrid->viewport()->mapToGlobal(aPos)); });

    connect(hepsi, &QAction::triggered, this, [this] { Calistir([this] { TumunuSec(true); }); });
    connect(hepsiniSec, &QAction::triggered, this, [this] { Calistir([this] { TumunuSec(true); }); });
    connect(kaldir, &QAction::triggered, this, [this] { Calistir([this] { TumunuSec(false); }); });
    connect(secimiKaldir, &QAction::triggered, this, [this] { Calistir([this] { TumunuSec(false); }); });
    connect(kopyala, &QAction::triggered, this, [this] { Calistir([this] { btnKarekodKopyalaClick(); }); });
    connect(FDosyaSakla, &QPushButton::clicked, this, [this] { Calistir([this] { btnDosyaSaklaClick(); }); });
    connect(FSeriCikis, &QPushButton::clicked, this, [this] { Calistir([this] { btnSeriCikisClick(); }); });
    connect(FCikis, &QPushButton::clicked, this, [this] { CloseWindow(); });
    resize(900, 500);
}

TFItsSonuc::~TFItsSonuc()
{
    FGrid->SetDataSource(nullptr);
    FSatirlar->Close();
}

void TFItsSonuc::Execute(QWidget *aOwner, TITSIslemleriDto &aDto)
{
    // The record travels as a number in a property, since the form is set up by property name.
    // Only its address is passed on, with no copy made.
    auto form = CreateAndSetupForm<TFItsSonuc>(
        aOwner, {QStringLiteral("ITSIslemleriDtoPointer"), QVariant::fromValue(reinterpret_cast<quintptr>(&aDto))});
    // The purchase invoice records its own exits.
    if (aOwner && aOwner->inherits("TFFatura"))
        form->FSeriCikis->setVisible(false);
    TFRepoForm::Execute(std::move(form));
}

void TFItsSonuc::showEvent(QShowEvent *aEvent)
{
    TFRepoForm::showEvent(aEvent);
    raise();
    // The service pointer doubles as the mark of the first show, so showing the window again does
    // not reload the list. If creating the service throws, the pointer stays null and the next
    // show tries again.
    if (!FHizliStokGirisiService)
        Calistir([this] {
            FHizliStokGirisiService = std::make_unique<THizliStokGirisiService>();
            ListeyiYukle();
        });
}

void TFItsSonuc::ListeyiYukle()
{
    // The grid is detached while the model changes its source and is attached again once the new
    // rows are loaded.
    FGrid->SetDataSource(nullptr);
    auto kaynak = std::make_unique<TPaketSatirlari>(FDto);
    // The plain pointer is taken before ownership moves to the model. It must be renewed with each
    // Open, because the model then holds a different source.
    FKaynak = kaynak.get();
    FSatirlar->Open(std::move(kaynak));
    FSatirlar->LoadAll();
    FGrid->SetDataSource(FSatirlar);
    FGrid->ApplyColumnProperties();
    // Column visibility is set again after each attach, from the flags given in the constructor.
    for (int c = 0; c < FSatirlar->Columns().size(); ++c)
        FGrid->setColumnHidden(c, !FSatirlar->Column(c).Visible);
}

TSeriNoItemDto *TFItsSonuc::Paket(int aRow) const
{
    // FKaynak is followed only while the model is active, because the model owns the source it
    // points to.
    return FKaynak && FSatirlar->Active() ? FKaynak->Paket(aRow) : nullptr;
}

std::vector<TSeriNoItemDto *> TFItsSonuc::GosterilenPaketler() const
{
    std::vector<TSeriNoItemDto *> paketler;
    // Walks the rows in their current order and skips those hidden in the grid, so a command never
    // touches a pack the user cannot see.
    for (int r = 0; r < FSatirlar->rowCount(); ++r)
        if (!FGrid->isRowHidden(r))
            if (TSeriNoItemDto *p = Paket(r))
                paketler.push_back(p);
    return paketler;
}

std::vector<TSeriNoItemDto *> TFItsSonuc::SeciliPaketler() const
{
    std::vector<TSeriNoItemDto *> secili;
    // A pack that was marked and whose row was hidden afterwards is not returned, although its
    // mark stays set in the record.
    for (TSeriNoItemDto *p : GosterilenPaketler())
        if (p->IsSelected)
            secili.push_back(p);
    return secili;
}

void TFItsSonuc::TumunuSec(bool aSecili)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The marks go straight into the packs, past the model, so the rows on screen are stale until
    // the Refresh below reads them again.
    for (TSeriNoItemDto *p : GosterilenPaketler())
        p->IsSelected = aSecili;
    QApplication::restoreOverrideCursor();
    // The focused row is remembered before Refresh and set again afterwards if that row number
    // still exists.
    const int odak = FGrid->currentIndex().row();
    FSatirlar->Refresh();
    if (odak >= 0 && odak < FSatirlar->rowCount())
        FGrid->setCurrentIndex(FSatirlar->index(odak, colBarkod));
}

void TFItsSonuc::btnKarekodKopyalaClick()
{
    if (TSeriNoItemDto *p = Paket(FGrid->currentIndex().row()))
        Tools::CopyToMemory(ItsSonucIslemleri::Karekod(*p));
}

void TFItsSonuc::btnDosyaSaklaClick()
{
    QString dosya;
    if (!Tools::SaveFileDialog(QStringLiteral("Dosya Olarak Sakla"), QString(),
                               QStringLiteral("Text Dosyalar (*.txt)|*.TXT"), QStringLiteral("txt"), dosya))
        return;
    // The extension is added only when the name does not contain it in any letter case: "liste"
    // becomes "liste.txt", "LISTE.TXT" stays.
    if (!dosya.contains(QLatin1String(".txt"), Qt::CaseInsensitive))
        dosya += QStringLiteral(".txt");
    // Only marked rows that are shown are saved; with none, the chosen file is still written, but
    // empty.
    const QStringList satirlar = ItsSonucIslemleri::Karekodlar(SeciliPaketler());
    QFile f(dosya);
    const QByteArray metin = satirlar.isEmpty() ? QByteArray()
                                                : TextCodec::toWindows1254(satirlar.join(QStringLiteral("\r\n"))
                                                                           + QStringLiteral("\r\n"));
    // Opening and writing are one test, and a partial write also raises the error that Calistir
    // shows.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(metin) != metin.size())
        throw Exception(QStringLiteral("%1 dosyası yazılamadı: %2").arg(dosya, f.errorString()));
}

void TFItsSonuc::btnSeriCikisClick()
{
    // The method is public, so it may be called before the first show event has created the
    // service.
    if (!FHizliStokGirisiService)
        FHizliStokGirisiService = std::make_unique<THizliStokGirisiService>();
    // Packs handled before an error keep their exit; the list shows what is left.
    struct TYenile {
        TFItsSonuc *Form;
        // A destructor does the reload so that it happens on both ways out, after the last pack
        // and when an exit throws.
        ~TYenile() { Form->ListeyiYukle(); }
    } yenile{this};
    // The marked packs are collected before the first exit. The pointers lead into the record and
    // not into the row source, so they stay good while packs change.
    for (TSeriNoItemDto *p : SeciliPaketler())
        ItsSonucIslemleri::SeriCikisiYap(*FHizliStokGirisiService, *p);
    // The reload comes when the method returns, so the list still shows the old rows while this
    // message is open.
    Tools::MessageDialog(QString(), QStringLiteral("İşlem Tamamlandı"));
}
