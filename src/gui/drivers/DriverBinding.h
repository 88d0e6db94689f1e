#pragma once

#include <QString>

#include <functional>

class cAudioDriver;

/// The binding protocol that every QML driver follows: a driver owns at most
/// one net object, created when it is given a name and known to QML by its
/// registered name.
/// Threading: GUI thread; the net object is created under the registry lock,
/// since the delivery thread may be ticking or delivering meanwhile.
namespace nDriverBinding {

/// The bound object's registered name read as Latin-1; empty when unbound.
QString NetObjectName(const cAudioDriver& driver);

/// Binds `driver`: an empty name does nothing; a bound driver keeps its
/// object and "Driver already has a net object" is logged under `caller`;
/// otherwise `create` makes the object from the name in the local 8-bit
/// encoding, under the registry lock. An object the registry refuses (its
/// name taken or longer than 63 characters; the registry logs which) is
/// deleted again, so the driver stays unbound. Returns whether it bound.
bool Bind(cAudioDriver& driver, const QString& name, const char* caller,
          const std::function<void(const char* localName)>& create);

} // namespace nDriverBinding
