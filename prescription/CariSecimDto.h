#pragma once

#include <QList>
#include <QString>

// One row of a party selection list: accounts, patients, doctors and
// institutions fill it alike, so one picker lists them together.
struct TCariSecimDto {
    int Id = 0;
    QString No;      // GLN, identity number or diploma number
    QString Adi;     // first line of the name
    QString Soyadi;  // second line
    QString CariTipi;
    double Bakiye = 0;
};

using TCariSecimDtoList = QList<TCariSecimDto>;
