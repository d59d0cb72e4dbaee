/*
 * Builds named filter controls, reads ticked ids back as integers, extends pop-up menus and opens
 * the document behind a stock movement. The check lists share one helper and differ in the
 * provider they are given. Menu extensions wrap the menu's BeforePopup: each keeps the handler it
 * found, runs it first and then sets its own action states, so the order in which they are added
 * is the order in which they run. Opening a document reads its data from the database and passes
 * it as name=value pairs to the hook in Tools.
 */
#include "report/stock/forms/StokRaporKontrolleri.h"

#include "ui/Norvik_cxDateEdit.h"

#include <QHBoxLayout>

#include "common/BStringList.h"
#include "common/ToolsDialogs.h"
#include "common/widgets/ToolsWindows.h"
#include "data/AppManager.h"
#include "platform/orm/Connection.h"
#include "ui/RecordActionLinks.h"
#include "data/EczaneParametreleri.h"
#include "report/forms/FRepoRaporFiltre.h"
#include "stock/StokService.h"
#include "ui/EnumerationProviders.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"
#include "ui/Norvik_cxPopupMenu.h"
#include "ui/providers/EntityProviders.h"
#include "ui/providers/StokUrunGrubuProvider.h"

#include <QAction>
#include <QLabel>
#include <QSqlQuery>

namespace StokRaporKontrolleri {

// Both pointers are overwritten with new boxes owned by aParent. The layout is returned without a
// parent, so the caller has to put it into a layout of the page.
QHBoxLayout *TarihCifti(QWidget *aParent, TNorvik_cxDateEdit *&aBas, TNorvik_cxDateEdit *&aBit)
{
    aBas = new TNorvik_cxDateEdit(aParent);
    aBas->setObjectName(QStringLiteral("dtBasTar"));
    aBit = new TNorvik_cxDateEdit(aParent);
    aBit->setObjectName(QStringLiteral("dtBitTar"));
    auto *tarihler = new QHBoxLayout;
    tarihler->addWidget(aBas);
    tarihler->addWidget(aBit);
    return tarihler;
}

QSpinBox *SayiKutusu(QWidget *aParent, const QString &aAd, int aDeger, int aEnAz, int aEnCok)
{
    auto *k = new QSpinBox(aParent);
    k->setObjectName(aAd);
    // The range goes in before the value, because a new QSpinBox spans 0 to 99: a value of 500 set
    // first would be cut to 99 and stay there.
    k->setRange(aEnAz, aEnCok);
    k->setValue(aDeger);
    return k;
}

QComboBox *SecimListesi(QWidget *aParent, const QString &aAd, const QStringList &aBasliklar, int aSecili)
{
    auto *k = new QComboBox(aParent);
    k->setObjectName(aAd);
    k->addItems(aBasliklar);
    // An index outside the captions leaves the box without a selection.
    k->setCurrentIndex(aSecili);
    return k;
}

namespace {
TNorvik_cxEntityCheckComboBox *checkListe(QWidget *aParent, const QString &aAd)
{
    auto *k = new TNorvik_cxEntityCheckComboBox(aParent);
    k->setObjectName(aAd);
    k->SetEmptySelectionText(QStringLiteral("Hepsi"));
    return k;
}
} // namespace

TNorvik_cxEntityCheckComboBox *UrunGrubuListesi(QWidget *aParent, const QString &aAd, TStokService &aStokService)
{
    auto *k = checkListe(aParent, aAd);
    k->SetProvider(std::make_shared<TStokUrunGrubuProvider>(aStokService.UrunGrubuService()), false);
    return k;
}

TNorvik_cxEntityCheckComboBox *FirmaListesi(QWidget *aParent, const QString &aAd, TStokService &aStokService)
{
    auto *k = checkListe(aParent, aAd);
    k->SetProvider(std::make_shared<TStokFirmaProvider>(aStokService.FirmaService(), QStringLiteral("Aciklama")), false);
    return k;
}

TNorvik_cxEntityCheckComboBox *RafListesi(QWidget *aParent, const QString &aAd, TStokService &aStokService)
{
    auto *k = checkListe(aParent, aAd);
    k->SetProvider(std::make_shared<TStokRafProvider>(aStokService.RafService(), QStringLiteral("Aciklama")), false);
    return k;
}

TNorvik_cxEntityCheckComboBox *EnumCheckListesi(QWidget *aParent, const QString &aAd, const QStringList &aBasliklar,
                                                bool aHepsiYok)
{
    auto *k = checkListe(aParent, aAd);
    // The provider gets nothing but captions and the flag, so it serves any enumeration here in
    // spite of its name.
    k->SetProvider(std::make_shared<TStokFisTipiProvider>(aBasliklar, aHepsiYok), true);
    return k;
}

TNorvik_cxEntityCheckComboBox *GrupListesi(QWidget *aParent, const QString &aAd, TEntityComboBoxProviderPtr aProvider)
{
    auto *k = checkListe(aParent, aAd);
    k->SetProvider(std::move(aProvider), false);
    return k;
}

QLabel *Etiketi(QWidget *aKontrol)
{
    // Only labels directly under the control's own parent are looked at, and the first whose buddy
    // is the control wins. A null or parentless control has no label, so callers may pass a list
    // that was never built.
    if (!aKontrol || !aKontrol->parentWidget())
        return nullptr;
    for (QLabel *l : aKontrol->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (l->buddy() == aKontrol)
            return l;
    return nullptr;
}

void TOzelGrupListeleri::EtiketleriYaz() const
{
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    // Without pharmacy parameters the labels keep their built-in texts.
    if (!p)
        return;
    const QString adlar[] = {p->UrunOzelGrup1, p->UrunOzelGrup2, p->UrunOzelGrup3};
    TNorvik_cxEntityCheckComboBox *listeler[] = {Grup1, Grup2, Grup3};
    // A blank name changes nothing: with "Bölge", "  " and "" only the first label is rewritten,
    // the other two stay. The lists must already be on the page with their labels, or none is
    // found.
    for (int i = 0; i < 3; ++i)
        if (QLabel *l = Etiketi(listeler[i]); l && !adlar[i].trimmed().isEmpty())
            l->setText(adlar[i]);
}

QList<int> Idler(const QVariantList &aDegerler)
{
    QList<int> l;
    // A value that does not convert becomes 0 and stays in the list.
    for (const QVariant &v : aDegerler)
        l << v.toInt();
    return l;
}

QList<int> Secili(TNorvik_cxEntityCheckComboBox *aListe)
{
    return Idler(TFRepoRaporFiltre::GetSelectedItemValues(aListe));
}

void OneEkle(kalmora::ui::TNorvik_cxPopupMenu *aMenu, const QList<QAction *> &aEylemler, std::function<void()> aDurum)
{
    // All items go in before the same anchor, which keeps their order: A and B put into a menu of
    // X and Y give A, B, separator, X, Y. In an empty menu the anchor is null and the items are
    // appended.
    QAction *ilk = aMenu->actions().isEmpty() ? nullptr : aMenu->actions().first();
    for (QAction *a : aEylemler)
        aMenu->insertAction(ilk, a);
    aMenu->insertSeparator(ilk);
    auto onceki = aMenu->BeforePopup;
    aMenu->BeforePopup = [onceki, aDurum](QObject *aSender) {
        const bool r = onceki ? onceki(aSender) : true;
        // Runs after the earlier handler, so its states win for actions both touch. It is called
        // without a test and must hold a function.
        aDurum();
        return r;
    };
}

const QStringList &UrunEylemleri()
{
    // The order here is the order handed to RecordActionLinks, and the names serve as look-up
    // keys, so they have to match the commands exactly.
    static const QStringList adlar{
        QStringLiteral("actStokBarkodCopy"), QStringLiteral("actStokKart"),       QStringLiteral("actStokEkstre"),
        QStringLiteral("actStokAlisFiyat"),  QStringLiteral("actStokSatisFiyat"), QStringLiteral("actStokMuadil"),
        QStringLiteral("actStokAylik"),      QStringLiteral("actStokDoktor"),     QStringLiteral("actStokHasta"),
        QStringLiteral("actStokEndikasyon"), QStringLiteral("actStokEtken"),      QStringLiteral("actStokSeriBilgi")};
    return adlar;
}

QList<QAction *> UrunMenusu(kalmora::ui::TNorvik_cxPopupMenu *aMenu, std::function<bool()> aYayinla)
{
    aMenu->SetDataActions({});
    const QList<QAction *> eylemler = RecordActionLinks::Link(aMenu, UrunEylemleri());
    auto onceki = aMenu->BeforePopup;
    aMenu->BeforePopup = [onceki, aYayinla, eylemler](QObject *aSender) {
        const bool r = onceki ? onceki(aSender) : true;
        // An empty aYayinla counts as no product and leaves the commands disabled.
        const bool urun = aYayinla && aYayinla();
        for (QAction *a : eylemler)
            a->setEnabled(urun);
        return r;
    };
    // Opened as a button's menu it is not shown through Popup.
    QObject::connect(aMenu, &QMenu::aboutToShow, aMenu, [aMenu] {
        // BeforePopup is read when the menu opens, not when this is connected, so handlers wrapped
        // around it later run too. The result is ignored and cannot stop the menu here. One
        // opening may run the handlers twice, so they must bear repeating.
        if (aMenu->BeforePopup)
            aMenu->BeforePopup(aMenu);
    });
    return eylemler;
}

bool BelgeAcilabilir()
{
    return bool(*Tools::HareketinYeriniGosterHook);
}

void HareketinYeriniGoster(QWidget *aOwner, kalmora::orm::Connection &aBaglanti, int aHareketId, bool aSatir)
{
    // Catches the 0 that an empty id field turns into, before any query is run.
    if (aHareketId < 1)
        return;
    // The swap is joined with LEFT JOIN because most kinds of document need not have one; an inner
    // join would drop those movements and report them as deleted.
    QSqlQuery q = aBaglanti.Select(
        QStringLiteral("SELECT h.STOK_FIS_ID, f.FIS_TIPI, t.TAKAS_TIPI FROM STOK_HAREKET h "
                       "JOIN STOK_FIS f ON f.ID = h.STOK_FIS_ID LEFT JOIN TAKAS t ON t.STOK_FIS_ID = f.ID "
                       "WHERE h.ID = $1"),
        {aHareketId});
    if (!q.next()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Hareket bulunamadı. Silinmiş olabilir."));
        return;
    }
    // Movement 57 in document 12 gives ID=12, and with aSatir also LoadStokFisId=12 and
    // LoadStokHareketId=57. LoadTakasTipi is added only when the joined column is not null, since
    // a null read as a number would pass for kind 0.
    const QString fis = QString::number(q.value(0).toInt());
    TBStringList l;
    // A swap opens the window of its kind (a reconciled swap its own).
    if (!q.value(2).isNull())
        l.SetValue(QStringLiteral("LoadTakasTipi"), QString::number(q.value(2).toInt()));
    l.SetValue(QStringLiteral("ID"), fis);
    if (aSatir) {
        l.SetValue(QStringLiteral("LoadStokFisId"), fis);
        l.SetValue(QStringLiteral("LoadStokHareketId"), QString::number(aHareketId));
    }
    // With no function in the hook nothing opens and nothing is said.
    if (const Tools::THareketinYeriniGoster &ac = *Tools::HareketinYeriniGosterHook)
        ac(aOwner, ApplicationConsts::TStokFisTipi(q.value(1).toInt()), l);
}

QString TxtUzantili(const QString &aDosya)
{
    // The extension is looked for anywhere in the name: "stok" becomes "stok.txt", "stok.txt" and
    // "stok.txt.bak" stay, "stok.TXT" becomes "stok.TXT.txt", and an empty name gives ".txt".
    return aDosya.contains(QStringLiteral(".txt")) ? aDosya : aDosya + QStringLiteral(".txt");
}

} // namespace StokRaporKontrolleri
