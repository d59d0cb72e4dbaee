/*
 * Shows a list of packs in a read-only, non-modal grid, sorted by name and expiry, and copies the
 * focused pack's code to the clipboard. The window owns the list, so it does not depend on the
 * caller once opened. Loading sorts positions and not the packs, and each row keeps its pack's
 * position in a hidden column, through which the copy command finds the pack again. Yukle must run
 * after the list is set, since the grid holds copies of the values.
 */
#include "tracking/web/FItsOnlineIslemlerSKTYaklasanlar.h"

#include "common/widgets/ToolsWindows.h"
#include "tracking/ItsOnlineIslemler.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QCollator>
#include <QLocale>
#include <QMenu>
#include <QToolBar>

#include <algorithm>

using kalmora::ui::TGridColumn;

namespace {

const QStringList kSktAlanlari = {QStringLiteral("UrunAdi"), QStringLiteral("Barkod"), QStringLiteral("SeriNo"),
                                  QStringLiteral("PartiNo"), QStringLiteral("SKT"), QStringLiteral("Sira")};

} // namespace

TFItsOnlineIslemlerSKTYaklasanlar::TFItsOnlineIslemlerSKTYaklasanlar(QWidget *aOwner)
    : TFRepoHareket(aOwner), FListe(new kalmora::ui::TGridModel(this))
{
    setObjectName(QStringLiteral("FItsOnlineIslemlerSKTYaklasanlar"));
    setWindowTitle(QStringLiteral("ITS Online İşlemler SKT'si Yaklaşan Ürünler Listesi"));
    for (const char *b : {"btnNew", "btnDelete", "btnSave", "btnCancel", "btnSelectAll", "btnSelectNone", "btnSelect"})
        Button(QString::fromLatin1(b))->setVisible(false);

    QAction *kopyala = AddButton(QStringLiteral("btnKarekodKopyala"), QStringLiteral("Karekod Kopyala"), false);
    BarManager()->insertAction(Button(QStringLiteral("btnClose")), kopyala);
    // The same action serves the toolbar and the context menu, so one handler covers both.
    popMain()->addAction(kopyala);
    connect(kopyala, &QAction::triggered, this, [this] { RunUserAction([this] { btnKarekodKopyalaClick(); }, this); });
    MasterGrid()->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this point relative to its viewport; mapping it from the grid itself
    // would shift the menu by the size of the headers.
    connect(MasterGrid(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &aAt) { popMain()->popup(MasterGrid()->viewport()->mapToGlobal(aAt)); });

    const QStringList basliklar = {QStringLiteral("Ürün Adı"), QStringLiteral("Barkod"), QStringLiteral("Seri No"),
                                   QStringLiteral("Parti No"), QStringLiteral("Son Kullanma Tarihi"), QString()};
    for (int i = 0; i < kSktAlanlari.size(); ++i) {
        TGridColumn c = TGridColumn::Of(kSktAlanlari[i], basliklar[i]);
        c.ReadOnly = true;
        c.Visible = kSktAlanlari[i] != QLatin1String("Sira");
        if (i == 0)
            c.Summary = kalmora::ui::TSummaryKind::skCount;
        FListe->Columns() << c;
    }
    MasterGrid()->SetDataSource(FListe);
    kalmora::ui::TDevExpressGridProperties::Prepare(MasterGrid(), false, false, false, false, false, false, false, false);
    MasterGrid()->SetDataOptions(false, false, false, false);
}

TFItsOnlineIslemlerSKTYaklasanlar::~TFItsOnlineIslemlerSKTYaklasanlar()
{
    MasterGrid()->SetDataSource(nullptr);
}

TFItsOnlineIslemlerSKTYaklasanlar *TFItsOnlineIslemlerSKTYaklasanlar::Execute(
    QWidget *aOwner, std::unique_ptr<TItsOnlineIslemlerSeriListDto> aListe)
{
    auto form = CreateAndSetupForm<TFItsOnlineIslemlerSKTYaklasanlar>(aOwner, {QStringLiteral("FormStyle"), 1});
    form->FListeKaynagi = std::move(aListe);
    form->Yukle();
    // Taken before the move, which leaves form empty. The pointer handed back does not own the
    // window and is good only while the window lives.
    TFItsOnlineIslemlerSKTYaklasanlar *shown = form.get();
    TFRepoForm::Execute(std::move(form), fskNormal);
    return shown;
}

void TFItsOnlineIslemlerSKTYaklasanlar::SetSKTYaklasanUrunlerPointer(quintptr aValue)
{
    // Frees the list held before, so the address must not be the one already held. Zero leaves the
    // window without a list.
    FListeKaynagi.reset(reinterpret_cast<TItsOnlineIslemlerSeriListDto *>(aValue));
    Yukle();
}

void TFItsOnlineIslemlerSKTYaklasanlar::Yukle()
{
    QList<QVariantList> rows;
    if (FListeKaynagi) {
        const auto &items = FListeKaynagi->Items;
        // Positions are sorted in place of the packs, so that Sira still gives the place in Items.
        std::vector<size_t> sira(items.size());
        for (size_t i = 0; i < sira.size(); ++i)
            sira[i] = i;
        // By product name (Turkish order), then the latest expiry first.
        QCollator harfler{QLocale(QLocale::Turkish)};
        // Packs equal in name and expiry keep their list order. Turkish collation puts ç right
        // after c, where a comparison of character codes would put it after z.
        std::stable_sort(sira.begin(), sira.end(), [&](size_t a, size_t b) {
            const int k = harfler.compare(items[a].UrunAdi, items[b].UrunAdi);
            return k != 0 ? k < 0 : items[a].SKT > items[b].SKT;
        });
        rows.reserve(qsizetype(items.size()));
        for (size_t i : sira) {
            const TItsOnlineIslemlerSeriDto &p = items[i];
            rows << QVariantList{p.UrunAdi, p.Barkod, p.SeriNo, p.PartiNo, p.SKT, int(i)};
        }
    }
    FListe->Open(std::make_unique<kalmora::ui::TFixedRowSource>(kSktAlanlari, rows));
    FListe->LoadAll();
    // The copy command works on the focused row, so a filled grid starts with one.
    if (FListe->rowCount() > 0)
        MasterGrid()->setCurrentIndex(FListe->index(0, 0));
}

void TFItsOnlineIslemlerSKTYaklasanlar::btnKarekodKopyalaClick()
{
    const int row = MasterGrid()->currentIndex().row();
    // Without a focused row the current index is invalid and its row is -1.
    if (!FListeKaynagi || row < 0 || row >= FListe->rowCount())
        return;
    const int i = FListe->FieldValue(row, QStringLiteral("Sira")).toInt();
    if (i < 0 || size_t(i) >= FListeKaynagi->Items.size())
        return;
    const QString karekod = ItsOnlineIslemler::Karekod(FListeKaynagi->Items[size_t(i)]);
    // A blank code leaves the clipboard as it was.
    if (!karekod.trimmed().isEmpty())
        Tools::CopyToMemory(karekod);
}
