/*
 * Edits the service addresses of one wholesaler at a time. Choosing a wholesaler rebuilds the form
 * through doldur, which fills three parallel lists: the services, their edits and the texts first
 * shown. Kaydet compares edits with first texts, checks the changed ones, and only then stores
 * them under each service's key. The same index must mean the same service in all three lists, so
 * they are rebuilt together.
 */
#include "wholesaler/forms/FDepoServisAdresi.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "ui/FormResult.h"
#include "wholesaler/DepoIndiricileri.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace kalmora::wholesaler;

namespace {

// No server gives an empty text, so the edit shows its placeholder instead of a bare scheme or
// path. The query part is left out of what the user sees.
QString gosterilen(const TDepoServisAyari &aAyar)
{
    return aAyar.Sunucu.trimmed().isEmpty() ? QString() : aAyar.Adres().toString(QUrl::RemoveQuery);
}

} // namespace

TFDepoServisAdresi::TFDepoServisAdresi(QWidget *aOwner) : TFRepoForm(aOwner)
{
    setWindowTitle(QStringLiteral("Depo Servis Adresleri"));
    auto *kok = new QVBoxLayout(this);
    auto *ust = new QFormLayout;
    kok->addLayout(ust);
    cbxDepo = new QComboBox(this);
    cbxDepo->setMinimumWidth(260);
    ust->addRow(QStringLiteral("Depo"), cbxDepo);
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    for (int d = 0; d <= 83; ++d)
        if (p && p->CalisEczaDepolari.Contains(TCalisilacakEczaDepo(d)) && !DepoServisleri(TCalisilacakEczaDepo(d)).isEmpty())
            cbxDepo->addItem(EnumCaption(TCalisilacakEczaDepo(d)), d);
    auto *aciklama = new QLabel(QStringLiteral("Deponun bildirdiği adresi yazınız (örnek: fatura.depo.com.tr veya "
                                               "https://fatura.depo.com.tr:8443/servis.asmx). Yazılmayan bağlantı noktası "
                                               "ve yol servisin kendi değerlerini alır."),
                                this);
    aciklama->setWordWrap(true);
    kok->addWidget(aciklama);
    FForm = new QFormLayout;
    kok->addLayout(FForm);
    kok->addStretch();
    auto *dugmeler = new QHBoxLayout;
    btnKaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    btnVazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    dugmeler->addStretch();
    dugmeler->addWidget(btnKaydet);
    dugmeler->addWidget(btnVazgec);
    kok->addLayout(dugmeler);
    // Connected after the list is filled: the first addItem already changes the current index, and
    // doldur would then run before FForm exists. The constructor calls doldur itself once
    // everything is in place.
    connect(cbxDepo, &QComboBox::currentIndexChanged, this, [this] { doldur(); });
    connect(btnKaydet, &QPushButton::clicked, this, [this] {
        try {
            Kaydet();
        } catch (const Exception &e) {
            Tools::MessageDialog(QStringLiteral("Uyarı"), e.Message());
        }
    });
    connect(btnVazgec, &QPushButton::clicked, this, [this] { SetModalResult(FormResultCode::Cancel); });
    doldur();
    resize(620, 300);
}

void TFDepoServisAdresi::DepoSec(TCalisilacakEczaDepo aDepo)
{
    // A wholesaler not in the list gives -1 and leaves the choice as it was. A new index runs
    // doldur, which drops unsaved edits.
    if (const int i = cbxDepo->findData(int(aDepo)); i >= 0)
        cbxDepo->setCurrentIndex(i);
}

void TFDepoServisAdresi::doldur()
{
    // removeRow also deletes the row's label and edit, so the pointers in Adresler are dead from
    // here until the list is cleared below.
    while (FForm->rowCount() > 0)
        FForm->removeRow(0);
    Adresler.clear();
    FIlk.clear();
    FServisler = cbxDepo->currentIndex() < 0 ? QList<TDepoServisi>()
                                            : DepoServisleri(TCalisilacakEczaDepo(cbxDepo->currentData().toInt()));
    for (const TDepoServisi &s : std::as_const(FServisler)) {
        auto *e = new QLineEdit(gosterilen(s.Ayar), this);
        e->setObjectName(s.Ayar.Anahtar);
        e->setPlaceholderText(QStringLiteral("tanımlı değil"));
        // An address keeps its case (paths are case-sensitive).
        e->setInputMethodHints(Qt::ImhUrlCharactersOnly);
        FForm->addRow(s.Baslik, e);
        Adresler << e;
        FIlk << e->text();
    }
    if (!Adresler.isEmpty())
        setTabOrder(cbxDepo, Adresler.first());
}

void TFDepoServisAdresi::Kaydet()
{
    if (cbxDepo->currentIndex() < 0)
        throw EEntityFieldCannotBeEmpty(QStringLiteral("Depo Seçiniz!"), QStringLiteral("Depo"));
    // Every changed address is read first: a refused one saves none.
    QList<qsizetype> degisen;
    for (qsizetype i = 0; i < Adresler.size(); ++i) {
        // Only a real change counts, not added spaces. With three services and the second one
        // edited, degisen holds just 1, and the other two settings are not written.
        if (Adresler.at(i)->text().trimmed() == FIlk.value(i).trimmed())
            continue;
        try {
            TDepoServisAyari::AdresCoz(Adresler.at(i)->text());
        } catch (const Exception &e) {
            Adresler.at(i)->setFocus();
            throw Exception(QStringLiteral("%1: %2").arg(FServisler.at(i).Baslik, e.Message()));
        }
        degisen << i;
    }
    for (const qsizetype i : std::as_const(degisen))
        TDepoServisAyari::AdresKaydet(FServisler.at(i).Ayar.Anahtar, Adresler.at(i)->text());
    SetModalResult(FormResultCode::Ok);
}
