/*
 * Draws product groups as a tree, with each rule text as a heading over its products. The opener
 * passes one of two lists as a plain address, and the first show reads it; suggestion notes are
 * first converted to the group type so that one loop draws both kinds. The list must stay alive
 * until that show has run, after which the tree and the merged list hold their own copies.
 */
#include "druginfo/forms/FVademecumLabaSaba.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

TFVademecumLabaSaba::TFVademecumLabaSaba(QWidget *aOwner) : TFRepoForm(aOwner)
{
    setWindowTitle(QStringLiteral("LABA SABA Listesi"));
    resize(900, 600);
    auto *l = new QVBoxLayout(this);
    auto *baslik = new QLabel(QStringLiteral("VADEMECUM LABASABA LİSTESİ"), this);
    baslik->setStyleSheet(QStringLiteral("font-size:16px;font-weight:bold;color:#001433;padding:6px"));
    l->addWidget(baslik);
    FAgac = new QTreeWidget(this);
    FAgac->setObjectName(QStringLiteral("MasterGridView"));
    FAgac->setHeaderLabels({QStringLiteral("Barkod"), QStringLiteral("Ürün Adı"), QStringLiteral("Açıklama")});
    FAgac->header()->setStyleSheet(QStringLiteral("font-weight:bold"));
    FAgac->setRootIsDecorated(false);
    // This stops only the user from folding groups; the setExpanded call in the loading step still
    // works.
    FAgac->setItemsExpandable(false);
    FAgac->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    l->addWidget(FAgac);
}

void TFVademecumLabaSaba::showEvent(QShowEvent *aEvent)
{
    TFRepoForm::showEvent(aEvent);
    if (FYuklendi)
        return;
    FYuklendi = true;
    LoadBrowseList();
}

void TFVademecumLabaSaba::LoadBrowseList()
{
    FMergeList.clear();
    FAgac->clear();
    // The cast checks nothing: the number must be the address of exactly this vector type, and 0
    // gives a null pointer.
    const auto *gruplar = reinterpret_cast<const std::vector<TLabaSabaDto> *>(FLabaSabaListPointer);
    // Lives outside the block below because gruplar may point to it until the drawing loop ends.
    std::vector<TLabaSabaDto> notlar;
    // When both addresses are set, the group list wins and the notes are not read.
    if (!gruplar && FLabaSabaNotlariPointer) {
        for (const UrunOneri::TLabaSaba &n : *reinterpret_cast<const QList<UrunOneri::TLabaSaba> *>(FLabaSabaNotlariPointer)) {
            TLabaSabaDto g;
            g.Info = n.Bilgi;
            for (const UrunOneri::TLabaSabaUrunu &u : n.Urunler) {
                TStokJsonDto s;
                s.Barkod = u.Barkod;
                s.Urunadi = u.UrunAdi;
                s.Description = u.Aciklama;
                s.Info = n.Bilgi;
                g.StokList.push_back(std::move(s));
            }
            notlar.push_back(std::move(g));
        }
        gruplar = &notlar;
    }
    if (!gruplar)
        return;
    for (const TLabaSabaDto &g : *gruplar) {
        // The rule's heading: bold maroon on silver, always open.
        auto *grup = new QTreeWidgetItem(FAgac, {g.Info});
        // Spanning and expansion are kept by the view, so they work only because the item was
        // created inside the tree.
        grup->setFirstColumnSpanned(true);
        QFont kalin = grup->font(0);
        kalin.setBold(true);
        grup->setFont(0, kalin);
        grup->setForeground(0, QColor(0x80, 0, 0));
        grup->setBackground(0, QColor(0xC0, 0xC0, 0xC0));
        for (const TStokJsonDto &s : g.StokList) {
            TStokJsonDto kopya;
            kopya.Id = s.Id;
            kopya.Info = s.Info;
            kopya.Description = s.Description;
            kopya.TitckName = s.TitckName;
            kopya.Barkod = s.Barkod;
            kopya.Urunadi = s.Urunadi;
            // The merged list is flat and in display order, without headings: groups of 2 and 3
            // products give 5 entries.
            FMergeList.push_back(kopya);
            auto *satir = new QTreeWidgetItem(grup, {s.Barkod, s.Urunadi, s.Description});
            for (int c = 0; c < 3; ++c)
                satir->setSizeHint(c, QSize(0, 50));
        }
        grup->setExpanded(true);
    }
}
