/*
 * Lists stock packs past their expiry date and books the marked ones through a wastage service.
 * The first show loads the list, keeping the fetched records in FUrunler and showing them through
 * a fixed row source in the same order, so a grid row number is also an index into FUrunler. The
 * transfer relies on that pairing and on FInitialTarih, which the load and the booking share. Once
 * a transfer has been attempted, the window closes with a result whether or not it succeeded.
 */
#include "stock/forms/FMiadiDolanlar.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "stock/ZayiatService.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>

using kalmora::ui::TGridColumn;

// The model is a child of the window, while the grid only points at it. Nothing is loaded here,
// because the date and the service pointer are properties that can be set only after construction.
TFMiadiDolanlar::TFMiadiDolanlar(QWidget *aOwner) : TFRepoHareket(aOwner), FListe(new kalmora::ui::TGridModel(this))
{
    setObjectName(QStringLiteral("FMiadiDolanlar"));
    setWindowTitle(QStringLiteral("Miadı Dolanlar Listesi"));
    for (const char *b : {"btnNew", "btnDelete", "btnSave", "btnCancel", "btnDetail"})
        Button(QString::fromLatin1(b))->setVisible(false);
    Button(QStringLiteral("btnSelect"))->setText(QStringLiteral("Aktar"));
    findChild<QWidget *>(QStringLiteral("pnlTop"))->hide();
    findChild<QWidget *>(QStringLiteral("pcAlt"))->hide();
    MasterGrid()->SetDataSource(FListe);
    kalmora::ui::TDevExpressGridProperties::Prepare(MasterGrid(), false, true, false, false, false, false, false, true);
    MasterGrid()->SetDataOptions(false, false, false, false);
}

TFMiadiDolanlar::~TFMiadiDolanlar()
{
    // Detaches the grid while the model still exists, so the order in which the base class tears
    // down the children doesn't matter.
    MasterGrid()->SetDataSource(nullptr);
}

TZayiatService &TFMiadiDolanlar::Servis()
{
    // A service handed over through the property belongs to the opener and is never deleted here.
    // It must outlive this window, since the number is cast back to a pointer unchecked.
    if (FZayiatServicePointer)
        return *reinterpret_cast<TZayiatService *>(FZayiatServicePointer);
    // Created on first need and then kept, so loading and transferring work on the same instance.
    if (!FKendiServisi)
        FKendiServisi = std::make_unique<TZayiatService>();
    return *FKendiServisi;
}

void TFMiadiDolanlar::showEvent(QShowEvent *aEvent)
{
    TFRepoHareket::showEvent(aEvent);
    if (FAcildi)
        return;
    // Set before the load runs, so hiding and showing the window again neither reloads the list
    // nor drops the marks, even if the first load failed.
    FAcildi = true;
    RunUserAction([this] { Yukle(); }, this);
}

void TFMiadiDolanlar::Yukle()
{
    // Without a date from the opener the current moment is stored in the member, so the later
    // transfer uses exactly the date the list was read for.
    if (!FInitialTarih.isValid())
        FInitialTarih = QDateTime::currentDateTime();
    FUrunler = Servis().GetMiadiDolanUrunlerListesi(FInitialTarih);
    QList<QVariantList> rows;
    // Values go in the order of the columns and field names below; the three lists must be changed
    // together.
    for (const TMiadiDolanUrun &u : FUrunler)
        rows << QVariantList{u.UrunAdi, u.SeriNo, u.PartiNo, u.MiadTarihi, u.Fiyat, u.SeriMiadId, u.StokId};
    TGridColumn fiyat = TGridColumn::Of(QStringLiteral("Fiyat"), QStringLiteral("Fiyatı"));
    fiyat.DisplayFormat = QStringLiteral(",0.00");
    TGridColumn seri = TGridColumn::Of(QStringLiteral("SeriMiadId"), QStringLiteral("SeriMiadId"));
    seri.Visible = false;
    TGridColumn stok = TGridColumn::Of(QStringLiteral("StokId"), QStringLiteral("StokId"));
    stok.Visible = false;
    FListe->Columns() = {TGridColumn::Of(QStringLiteral("UrunAdi"), QStringLiteral("Ürün Adı")),
                         TGridColumn::Of(QStringLiteral("SeriNo"), QStringLiteral("Seri No")),
                         TGridColumn::Of(QStringLiteral("PartiNo"), QStringLiteral("Parti No")),
                         TGridColumn::Of(QStringLiteral("MiadTarihi"), QStringLiteral("Miad Tarihi")),
                         fiyat, seri, stok};
    for (TGridColumn &c : FListe->Columns())
        c.ReadOnly = true;
    FListe->Open(std::make_unique<kalmora::ui::TFixedRowSource>(
        QStringList{QStringLiteral("UrunAdi"), QStringLiteral("SeriNo"), QStringLiteral("PartiNo"),
                    QStringLiteral("MiadTarihi"), QStringLiteral("Fiyat"), QStringLiteral("SeriMiadId"),
                    QStringLiteral("StokId")},
        rows));
    FListe->LoadAll();
}

void TFMiadiDolanlar::btnSelectClick()
{
    // Marked rows count here, not the focused one; with none marked the window stays open.
    const QList<int> secili = FListe->MarkedRows();
    if (secili.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Seçili ürün bulunamadı!"));
        return;
    }
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("Seçili ürünler ve serileri, Zayiat / Miadı Dolan Stok Çıkışı "
                                                  "bölümüne aktarılacaktır.\r\nDevam etmek istiyor musunuz?"),
                                   mbYes))
        return;
    std::vector<TMiadiDolanUrun> secilenler;
    // Turns row numbers into records: marks on rows 0 and 3 pick FUrunler[0] and FUrunler[3]. A
    // number outside the list is skipped.
    for (int row : secili)
        if (row >= 0 && row < int(FUrunler.size()))
            secilenler.push_back(FUrunler[size_t(row)]);
    {
        auto ilerleme = Tools::Interaction().BeginProgress(QStringLiteral("Miadı Dolanlar"),
                                                           QStringLiteral("Seriler aktarılıyor. Lütfen bekleyiniz ..."),
                                                           int(secilenler.size()), false);
        // Raised before each report, so the first product reported shows as step 1.
        int adim = 0;
        try {
            Servis().MiadiDolanlariAktar(FInitialTarih, secilenler, [&](const QString &aUrunAdi) {
                if (ilerleme)
                    ilerleme->Update(++adim, aUrunAdi);
            });
        } catch (const EAbort &) {
            // Told already; nothing of the transfer was kept.
        } catch (const Exception &e) {
            // Takes the progress display away first, so that it doesn't stand beside the error
            // message.
            ilerleme.reset();
            Tools::MessageDialog(QStringLiteral("Hata"),
                                 QStringLiteral("Aktarım yapılamadı, hiçbir seri aktarılmadı!\r\n") + e.Message());
        }
    }
    // The wastage window reads its document again in every case.
    FFormResult->SetValue(QStringLiteral("FormResult"), 1);
    SetModalResult(mrOk);
}
