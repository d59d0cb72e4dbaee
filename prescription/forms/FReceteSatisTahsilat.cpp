/*
 * Runs the payment split on one set of amounts, FDeger, which the ReceteTahsilat functions
 * calculate and Goster copies into the fields. Typing in the discount, cash or card field goes
 * through Degisti, which reads those fields back before recalculating, while the payment buttons
 * and the debt check box change FDeger directly and then redraw. The caller sets the service
 * pointer, patient name and current debt before the first show, because showEvent loads them only
 * once. Saving adds the card terminal and instalment count to FDeger and closes the form only when
 * Kaydet succeeds.
 */
#include "prescription/forms/FReceteSatisTahsilat.h"

#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "prescription/ReceteService.h"
#include "ui/DevExpressHelpers.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/ToolsControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using ReceteTahsilat::TDegisen;

namespace {

TNorvik_cxCurrencyEdit *tutarAlani(QWidget *aForm, const char *aAd, bool aSaltOkunur)
{
    auto *e = new TNorvik_cxCurrencyEdit(aForm);
    e->setObjectName(QString::fromLatin1(aAd));
    e->SetRange(-999999999, 999999999);
    e->setReadOnly(aSaltOkunur);
    return e;
}

struct TPos {
    QString Adi;
    double Komisyon;
    bool Taksit;
};

// Gives either no entries, when the parameters are missing, or exactly five in slot order. Slots
// with a blank name are kept on purpose: showEvent derives the slot number from the list position,
// so dropping one here would shift the numbers of those after it.
QList<TPos> poslar()
{
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    if (!p)
        return {};
    return {{p->BankaPosAdi1, p->BankaKomisyonOrani1, p->BankaTaksit1},
            {p->BankaPosAdi2, p->BankaKomisyonOrani2, p->BankaTaksit2},
            {p->BankaPosAdi3, p->BankaKomisyonOrani3, p->BankaTaksit3},
            {p->BankaPosAdi4, p->BankaKomisyonOrani4, p->BankaTaksit4},
            {p->BankaPosAdi5, p->BankaKomisyonOrani5, p->BankaTaksit5}};
}

// Stops every exception at the edge of the user action, since Qt does not support exceptions
// passing out of a slot into its event loop. The handler is called inside the catch block, while
// the exception is still the current one.
void RunUserAction(const std::function<void()> &aIs)
{
    try {
        aIs();
    } catch (...) {
        kalmora::ui::ShowHandlerException();
    }
}

} // namespace

TFReceteSatisTahsilat::TFReceteSatisTahsilat(QWidget *aOwner) : TFRepoInput(aOwner)
{
    setObjectName(QStringLiteral("FReceteSatisTahsilat"));
    setWindowTitle(QStringLiteral("Reçete Satış Tahsilat"));
    lblHastaAdi = new QLabel(this);
    lblHastaAdi->setObjectName(QStringLiteral("lblHastaAdi"));
    lblHastaAdi->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
    cedReceteOdenecekTutar = tutarAlani(this, "cedReceteOdenecekTutar", true);
    cedReceteIskontoTutari = tutarAlani(this, "cedReceteIskontoTutari", false);
    cedOdenecekGecmisBorc = tutarAlani(this, "cedOdenecekGecmisBorc", true);
    cedGuncelBorc = tutarAlani(this, "cedGuncelBorc", true);
    chkGuncelBorcOdensin = new QCheckBox(QStringLiteral("Tahsil Et"), this);
    chkGuncelBorcOdensin->setObjectName(QStringLiteral("chkGuncelBorcOdensin"));
    cedHastaninOdeyecegiTutar = tutarAlani(this, "cedHastaninOdeyecegiTutar", true);
    cedNakitTahsilatTutari = tutarAlani(this, "cedNakitTahsilatTutari", false);
    cedKrediKartiylaTahsilatTutari = tutarAlani(this, "cedKrediKartiylaTahsilatTutari", false);
    cedVeresiyeTutari = tutarAlani(this, "cedVeresiyeTutari", true);

    const auto dugme = [this](const char *aAd, const char *aMetin) {
        auto *b = new QPushButton(QString::fromUtf8(aMetin), this);
        b->setObjectName(QString::fromLatin1(aAd));
        return b;
    };
    QPushButton *btnNakit = dugme("btnTahsilatNakit", "F5-Nakit");
    QPushButton *btnKart = dugme("btnTahsilatKrediKarti", "F4-Krd.Kartı");
    QPushButton *btnVeresiye = dugme("btnVeresiye", "F7-Veresiye");
    btnKrediTaksit = dugme("btnKrediTaksit", "...");
    btnKrediTaksit->setToolTip(QStringLiteral("Hesap Makinesi"));
    btnTahsilat = dugme("btnTahsilat", "(F2) Kaydet");

    // The card details: shown in a small window of their own.
    FKartGrubu = new QGroupBox(this);
    cbxKrediKartiPos = new QComboBox(FKartGrubu);
    cbxKrediKartiPos->setObjectName(QStringLiteral("cbxKrediKartiPos"));
    sedKrediKartiTaksit = new QSpinBox(FKartGrubu);
    sedKrediKartiTaksit->setObjectName(QStringLiteral("sedKrediKartiTaksit"));
    // QSpinBox clamps to this range, so a stored count of 0 is shown, and later saved, as 1.
    sedKrediKartiTaksit->setRange(1, 36);
    cedKrediKartiKomisyon = tutarAlani(FKartGrubu, "cedKrediKartiKomisyon", true);
    auto *kart = new QFormLayout(FKartGrubu);
    kart->addRow(QStringLiteral("Banka"), cbxKrediKartiPos);
    kart->addRow(QStringLiteral("Taksit Sayısı"), sedKrediKartiTaksit);
    kart->addRow(QStringLiteral("Komisyon"), cedKrediKartiKomisyon);
    // The group is a child of the form but sits in none of its layouts; left visible, it would be
    // drawn over the other fields when the form opens.
    FKartGrubu->hide();

    auto *g = new QGridLayout;
    int satir = 0;
    // Each call fills one grid row and advances satir, which is captured by reference. The button
    // rows below continue from the same counter, so they advance it on the last widget of each
    // row.
    const auto ekle = [&](const QString &aEtiket, QWidget *aAlan, QWidget *aYan = nullptr) {
        auto *l = new QLabel(aEtiket, this);
        l->setBuddy(aAlan);
        g->addWidget(l, satir, 0);
        g->addWidget(aAlan, satir, 1);
        if (aYan)
            g->addWidget(aYan, satir, 2);
        ++satir;
    };
    ekle(QStringLiteral("Tutar"), cedReceteOdenecekTutar);
    ekle(QStringLiteral("İskonto"), cedReceteIskontoTutari);
    ekle(QStringLiteral("Önceki Borç"), cedOdenecekGecmisBorc);
    ekle(QStringLiteral("Hasta Güncel Borcu"), cedGuncelBorc, chkGuncelBorcOdensin);
    ekle(QStringLiteral("Hastanın Ödeyeceği Tutar"), cedHastaninOdeyecegiTutar);
    g->addWidget(btnNakit, satir, 0);
    g->addWidget(cedNakitTahsilatTutari, satir++, 1);
    g->addWidget(btnKart, satir, 0);
    g->addWidget(cedKrediKartiylaTahsilatTutari, satir, 1);
    g->addWidget(btnKrediTaksit, satir++, 2);
    g->addWidget(btnVeresiye, satir, 0);
    g->addWidget(cedVeresiyeTutari, satir++, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblHastaAdi);
    layout->addLayout(g);
    auto *alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(btnTahsilat);
    layout->addLayout(alt);

    // The action is moved into the connected lambda, so it lives as long as the connection and not
    // just for this call.
    const auto eylem = [this](QPushButton *aDugme, std::function<void()> aIs) {
        connect(aDugme, &QPushButton::clicked, this, [this, is = std::move(aIs)] { RunUserAction(is); });
    };
    eylem(btnNakit, [this] { btnTahsilatNakitClick(); });
    eylem(btnKart, [this] { btnTahsilatKrediKartiClick(); });
    eylem(btnVeresiye, [this] { btnVeresiyeClick(); });
    eylem(btnKrediTaksit, [this] { btnKrediTaksitClick(); });
    eylem(btnTahsilat, [this] { btnTahsilatClick(); });
    // QLineEdit emits textEdited for user edits and not for setText, so these three connections
    // react to what the user types.
    connect(cedReceteIskontoTutari, &QLineEdit::textEdited, this, [this] { Degisti(TDegisen::Iskonto); });
    connect(cedNakitTahsilatTutari, &QLineEdit::textEdited, this, [this] { Degisti(TDegisen::Nakit); });
    connect(cedKrediKartiylaTahsilatTutari, &QLineEdit::textEdited, this, [this] { Degisti(TDegisen::KrediKarti); });
    connect(chkGuncelBorcOdensin, &QCheckBox::toggled, this, [this](bool aOdensin) {
        if (skipAltToplamHesaplama)
            return;
        ReceteTahsilat::GuncelBorcOdensin(FDeger, aOdensin);
        Goster();
    });
    // Connected before the list is filled: the first item added to an empty combo box becomes
    // current and emits this signal, which fills in the commission for that terminal.
    connect(cbxKrediKartiPos, &QComboBox::currentIndexChanged, this, [this] { cbxKrediKartiPosPropertiesChange(); });
    resize(460, 380);
}

TFReceteSatisTahsilat::~TFReceteSatisTahsilat() = default;

void TFReceteSatisTahsilat::showEvent(QShowEvent *aEvent)
{
    TFRepoInput::showEvent(aEvent);
    // Later show events stop here. Running the rest again would add the terminals to the combo box
    // twice and replace the entered amounts with freshly loaded ones.
    if (std::exchange(FAcildi, true))
        return;
    lblHastaAdi->setText(FHastaAdi);
    const QList<TPos> liste = poslar();
    for (int i = 0; i < liste.size(); ++i)
        if (!liste.at(i).Adi.trimmed().isEmpty())
            cbxKrediKartiPos->addItem(liste.at(i).Adi, i + 1);
    btnKrediTaksit->setVisible(cbxKrediKartiPos->count() > 0);
    FDeger = Service() ? ReceteTahsilat::Oku(*Service(), FGuncelBorc) : TReceteTahsilatDegerleri{};
    // The debt handed over by the caller takes precedence over whatever was loaded, and also fills
    // the default values used when there is no service.
    FDeger.GuncelBorc = FGuncelBorc;
    if (cbxKrediKartiPos->count() > 0) {
        // PosIndex counts from zero and the item data from one, so PosIndex 2 looks for 3. If that
        // slot is no longer listed, findData gives -1 and the first terminal is chosen.
        const int i = cbxKrediKartiPos->findData(FDeger.PosIndex + 1);
        cbxKrediKartiPos->setCurrentIndex(i >= 0 ? i : 0);
    }
    sedKrediKartiTaksit->setValue(FDeger.Taksit);
    ReceteTahsilat::Hesapla(FDeger, TDegisen::GuncelBorc);
    Goster();
}

// Copies FDeger to the screen. The three editable amounts are skipped while they have focus, so a
// recalculation on each keystroke does not overwrite the text being typed. The flag makes Degisti
// and the check box handler ignore signals raised meanwhile, which could otherwise start another
// recalculation from half-updated fields.
void TFReceteSatisTahsilat::Goster()
{
    skipAltToplamHesaplama = true;
    cedReceteOdenecekTutar->SetValue(FDeger.Tutar);
    if (!cedReceteIskontoTutari->hasFocus())
        cedReceteIskontoTutari->SetValue(FDeger.Iskonto);
    cedOdenecekGecmisBorc->SetValue(FDeger.OncekiBorc);
    cedGuncelBorc->SetValue(FDeger.GuncelBorc);
    cedHastaninOdeyecegiTutar->SetValue(FDeger.Odenecek());
    if (!cedNakitTahsilatTutari->hasFocus())
        cedNakitTahsilatTutari->SetValue(FDeger.Nakit);
    if (!cedKrediKartiylaTahsilatTutari->hasFocus())
        cedKrediKartiylaTahsilatTutari->SetValue(FDeger.KrediKarti);
    cedVeresiyeTutari->SetValue(FDeger.Veresiye);
    skipAltToplamHesaplama = false;
}

void TFReceteSatisTahsilat::Degisti(TDegisen aDegisen)
{
    if (skipAltToplamHesaplama)
        return;
    FDeger.Iskonto = cedReceteIskontoTutari->Value().toDouble();
    FDeger.Nakit = cedNakitTahsilatTutari->Value().toDouble();
    FDeger.KrediKarti = cedKrediKartiylaTahsilatTutari->Value().toDouble();
    // The amount due is taken again from the prescription before each recalculation; without a
    // service or an entity the previous amount stays.
    if (TRecete *r = Service() ? Service()->Entity() : nullptr)
        FDeger.Tutar = r->EczOdenecekTutar();
    // aDegisen tells the calculation which field the user changed, as all three values have just
    // been read and look alike.
    ReceteTahsilat::Hesapla(FDeger, aDegisen);
    Goster();
}

void TFReceteSatisTahsilat::btnTahsilatNakitClick()
{
    ReceteTahsilat::Nakit(FDeger);
    Goster();
}

void TFReceteSatisTahsilat::btnTahsilatKrediKartiClick()
{
    ReceteTahsilat::KrediKarti(FDeger);
    Goster();
}

void TFReceteSatisTahsilat::btnVeresiyeClick()
{
    ReceteTahsilat::Veresiye(FDeger);
    Goster();
}

void TFReceteSatisTahsilat::btnKrediTaksitClick()
{
    // Nothing is copied back after this call: btnTahsilatClick reads the terminal and instalment
    // count straight from the controls in the group.
    Tools::ShowControlForm(FKartGrubu, QStringLiteral("Taksit"), QStringLiteral("&Kapat"), QString(), {}, true, true);
}

// Looks the terminal up by its name, compared exactly as stored. With no selection or no match the
// commission becomes 0 and the instalment box is disabled.
void TFReceteSatisTahsilat::cbxKrediKartiPosPropertiesChange()
{
    const QString ad = cbxKrediKartiPos->currentText();
    double komisyon = 0;
    bool taksit = false;
    for (const TPos &p : poslar())
        if (p.Adi == ad && !ad.isEmpty()) {
            komisyon = p.Komisyon;
            taksit = p.Taksit;
            break;
        }
    cedKrediKartiKomisyon->SetValue(komisyon);
    sedKrediKartiTaksit->setEnabled(taksit);
}

void TFReceteSatisTahsilat::btnTahsilatClick()
{
    if (!Service())
        return;
    // Turns the slot number back into the zero-based index, so slot 3 is stored as 2; -1 means
    // that no terminal is defined.
    FDeger.PosIndex = cbxKrediKartiPos->count() > 0 ? cbxKrediKartiPos->currentData().toInt() - 1 : -1;
    FDeger.Taksit = sedKrediKartiTaksit->value();
    // A refused save leaves the form open with the entered amounts, and no result is set.
    if (!ReceteTahsilat::Kaydet(*Service(), FDeger))
        return;
    FormResult()->SetResult(1);
    SetModalResult(FormResultCode::Ok);
}

void TFReceteSatisTahsilat::HandleFormKey(int &aKey)
{
    switch (aKey) {
    case Qt::Key_F2:
        RunUserAction([this] { btnTahsilatClick(); });
        break;
    case Qt::Key_F4:
        btnTahsilatKrediKartiClick();
        break;
    case Qt::Key_F5:
        btnTahsilatNakitClick();
        break;
    case Qt::Key_F7:
        btnVeresiyeClick();
        break;
    default:
        TFRepoInput::HandleFormKey(aKey);
        return;
    }
    // Zero marks the key as used. The default branch returns before this, so for other keys the
    // base class decides what aKey becomes.
    aKey = 0;
}
