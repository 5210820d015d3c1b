#pragma once

// Namespaces, relationship types and content types of WordprocessingML packages.
namespace word::ns {

inline constexpr const char *kMain = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr const char *kOfficeRelationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr const char *kRelationships = "http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr const char *kContentTypes = "http://schemas.openxmlformats.org/package/2006/content-types";

inline constexpr const char *kRelOfficeDocument = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
inline constexpr const char *kRelStyles = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
inline constexpr const char *kRelHeader = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/header";
inline constexpr const char *kRelFooter = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer";
inline constexpr const char *kRelGlossary = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/glossaryDocument";

inline constexpr const char *kTypeRelationships = "application/vnd.openxmlformats-package.relationships+xml";
inline constexpr const char *kTypeDocumentMain = "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
inline constexpr const char *kTypeTemplateMain = "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml";
inline constexpr const char *kTypeStyles = "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml";
inline constexpr const char *kTypeHeader = "application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml";
inline constexpr const char *kTypeFooter = "application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml";
inline constexpr const char *kTypeGlossary = "application/vnd.openxmlformats-officedocument.wordprocessingml.document.glossary+xml";

} // namespace word::ns
