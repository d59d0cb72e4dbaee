#include "main/forms/FSozlesme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

const QString TFSozlesme::SozlesmeMetni = QStringLiteral(
    "NORVIK KALMORA ECZANE PROGRAMI SON KULLANICI LİSANS SÖZLEŞMESİ\n\n"
    "1. Bu program, lisansı alan eczanenin kendi işlerinde kullanılmak üzere lisanslanır; satılmaz, kiralanmaz, "
    "başkasına devredilmez.\n"
    "2. Programın kopyalanması, değiştirilmesi, kaynak koduna dönüştürülmesi yasaktır; yalnız yedekleme için "
    "kopya alınabilir.\n"
    "3. Programa girilen bütün kayıtlar eczaneye aittir. Kayıtların düzenli yedeklenmesi eczanenin "
    "sorumluluğundadır.\n"
    "4. Program, resmî kurumların sistemleriyle (Medula, İTS, ÜTS ve benzerleri) eczanenin kendi kullanıcı "
    "bilgileriyle bağlantı kurar; bu bilgilerin korunmasından eczane sorumludur.\n"
    "5. Program olduğu gibi sunulur; resmî kurumların sistemlerindeki değişikliklerden ya da yanlış kullanımdan "
    "doğan zararlardan üretici sorumlu tutulamaz.\n"
    "6. Güncellemeler üreticinin imzasıyla dağıtılır ve kurulmadan önce doğrulanır.\n"
    "7. Bu sözleşmeden doğan uyuşmazlıklarda Türkiye Cumhuriyeti kanunları uygulanır.");

TFSozlesme::TFSozlesme(QWidget *aParent) : QDialog(aParent)
{
    setObjectName(QStringLiteral("TFSozlesme"));
    setWindowTitle(QStringLiteral("Kalmora"));
    auto *header = new QLabel(QStringLiteral("<b>Son Kullanıcı Lisans Sözleşmesi</b><br>"
                                             "Devam etmeden önce LÜTFEN DİKKATLİCE OKUYUNUZ !!!"),
                              this);
    auto *hint = new QLabel(QStringLiteral("Tümünü okumak için lütfen yön tuşlarını kullanınız..."), this);
    memo = new QPlainTextEdit(SozlesmeMetni, this);
    memo->setReadOnly(true);
    Agree = new QRadioButton(QStringLiteral("Sözleşmedeki tüm maddeleri kabul ederek kuruluma devam etmek istiyorum"), this);
    Disagree = new QRadioButton(QStringLiteral("Sözleşmedeki maddeleri kabul etmiyorum ve kurulumu sonlandırmak istiyorum"),
                                this);
    Disagree->setChecked(true);
    btnNext = new QPushButton(QStringLiteral("İl&eri  >"), this);
    btnNext->setDefault(true);
    btnClose = new QPushButton(QStringLiteral("&Son"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnNext);
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(hint);
    layout->addWidget(memo, 1);
    layout->addWidget(Agree);
    layout->addWidget(Disagree);
    layout->addLayout(buttons);
    resize(620, 460);
    connect(Agree, &QRadioButton::toggled, this, &TFSozlesme::AgreementClick);
    connect(btnNext, &QPushButton::clicked, this, [this] {
        if (Agree->isChecked())
            accept();
    });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    AgreementClick();
}

void TFSozlesme::AgreementClick()
{
    btnNext->setEnabled(Agree->isChecked());
    btnClose->setText(Agree->isChecked() ? QStringLiteral("İpt&al") : QStringLiteral("&Son"));
}
