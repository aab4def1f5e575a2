#pragma once

#include <QString>

#include <memory>

class TNFe;
class TNFeComponent;
class TNFeDANFeRL;

// The window's DANFE renderer with the window's settings, linked to its NF-e component as the
// component's DANFE until it goes (the component outlives it).
class DANFEJanela {
public:
    explicit DANFEJanela(TNFeComponent& componente);
    ~DANFEJanela();

    TNFeDANFeRL* renderizador() const { return NFeDANFeRL1_.get(); }
    // Full path of the PDF that printing the document writes.
    QString caminhoPDF(const TNFe& nfe) const;

private:
    std::unique_ptr<TNFeDANFeRL> NFeDANFeRL1_;
};
