#pragma once

#include <QString>

// The installation's parameter key, under which the passwords and tokens of
// the parameter models are encrypted. It never lives in the database: it is
// a key file readable only by its owner, named by the deployment setting
// "ParameterKeyFile" (relative names under the data folder; default
// "parameter.key"), and made on first use. Every workstation of a pharmacy
// needs the same file.
class TParametreAnahtari {
public:
    static QString KeyFile();
    // The key text of the key file, made when the file does not exist. Raises
    // Exception when the file cannot be read, is damaged, or others may read it.
    static QString Key();
    static QString Key(const QString &aKeyFile);
};
