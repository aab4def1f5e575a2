/*
 * Constructs the component, passing itself to the document collection it owns.
 */
#include "nfe/NFeComponent.h"

TNFeComponent::TNFeComponent() : NotasFiscais(*this) {}
