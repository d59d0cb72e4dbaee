#include "select/AramaCubugu.h"

#include "ui/Norvik_Edits.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

TAramaCubugu::TAramaCubugu(QWidget *aSayfa, QBoxLayout *aSatirlar)
    : Satir(new QHBoxLayout), edtSearchText(new TNorvik_cxTextEdit(aSayfa)), cbxSearchType(new QComboBox(aSayfa)),
      cbDurum(new QComboBox(aSayfa))
{
    Satir->setObjectName(QStringLiteral("SearchLayout"));
    aSatirlar->addLayout(Satir);
    Satir->addWidget(new QLabel(QStringLiteral("Arama"), aSayfa));
    edtSearchText->setObjectName(QStringLiteral("edtSearchText"));
    Satir->addWidget(edtSearchText, 1);
    cbxSearchType->setObjectName(QStringLiteral("cbxSearchType"));
    cbxSearchType->addItems({QStringLiteral("Başında"), QStringLiteral("İçinde"), QStringLiteral("Sonunda"),
                             QStringLiteral("Eşittir")});
    Satir->addWidget(cbxSearchType);
    Satir->addWidget(new QLabel(QStringLiteral("Durum"), aSayfa));
    cbDurum->setObjectName(QStringLiteral("cbDurum"));
    Satir->addWidget(cbDurum);
}
