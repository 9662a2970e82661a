#pragma once

#include <QValidator>

// The bridge's port as typed: digits only, at most five of them. A number outside 1 to 65535
// may stand while typing (the user sees what was typed) but is not acceptable: the field's
// owner refuses it instead of storing what a cast to 16 bits would make of it.
class PortValidator : public QValidator
{
public:
    explicit PortValidator(QObject* parent);
    State validate(QString& input, int& position) const override;
};
