/*
 * Implements the PDF object model and its serialisation: numbers, strings, names, arrays,
 * dictionaries and streams write their bodies through TPdfWrite, and TPdfXref numbers and owns the
 * indirect objects. Once an object has a positive number, arrays and dictionaries hold only a
 * TPdfVirtualObject carrying that number and resolve it again through their object manager when
 * read. WriteTo writes a direct object in place or a reference to an indirect one, and
 * WriteValueTo writes the indirect object's own block. Streams gather their content in memory and
 * deflate it when written.
 */
#include "pdf/core/PdfObjects.h"

#include <zlib.h>
#include <algorithm>
#include <cstring>

#include "pdf/core/PdfDocument.h"
#include "platform/CodePage1252.h"

// ---- TPdfObject ----

void TPdfObject::WriteBody(TPdfWrite&) {}

// Any positive number makes the object indirect, and 0 or below makes it direct again.
void TPdfObject::SetObjectNumber(int32_t Value) {
  fObjectNumber = Value;
  fObjectType = Value > 0 ? otIndirectObject : otDirectObject;
}

// A virtual or indirect object writes only a reference such as "5 0 R", so a container never
// repeats the body of an indirect object.
void TPdfObject::WriteTo(TPdfWrite& W) {
  if (fObjectType == otDirectObject) {
    WriteBody(W);
  } else {
    W.AddWithSpace(fObjectNumber).AddWithSpace(fGenerationNumber).Add('R');
  }
}

// Only an indirect object has an obj block of its own; a direct or virtual one throws here.
void TPdfObject::WriteValueTo(TPdfWrite& W) {
  if (fObjectType != otIndirectObject) throw EPdfInvalidOperation("WriteValueTo");
  W.AddWithSpace(fObjectNumber).AddWithSpace(fGenerationNumber).Add("obj\n");
  WriteBody(W);
  W.Add("\nendobj\n");
}

// A placeholder that stands in a container for an indirect object: it keeps only the number, and
// because it is not direct, WriteTo writes a reference.
TPdfVirtualObject::TPdfVirtualObject(int32_t AObjectId) {
  fObjectNumber = AObjectId;
  fObjectType = otVirtualObject;
}

void TPdfNumber::WriteBody(TPdfWrite& W) { W.Add(Value); }

void TPdfText::WriteBody(TPdfWrite& W) {
  // Our code page is single-byte, so the double-byte branch never applies.
  W.Add('(').AddEscapeContent(Value).Add(')');
}

void TPdfRawText::WriteBody(TPdfWrite& W) { W.Add(Value); }

void TPdfName::WriteBody(TPdfWrite& W) { W.Add('/').AddEscapeName(Value); }

// Six letters come from the low 24 bits of ARandom, four bits each starting at the lowest, as 'A'
// plus 0..15. For example, 0x21 gives "BCAAAA+", which is prepended to the name and returned.
std::string TPdfName::AppendPrefix(uint32_t ARandom) {
  char tag[7];
  for (int i = 0; i < 6; ++i) tag[i] = char('A' + ((ARandom >> (4 * i)) & 15));
  tag[6] = '+';
  Value.insert(0, tag, 7);
  return Value;
}

void TPdfTextUtf8::WriteBody(TPdfWrite& W) {
  // Single bytes only where code page 1252 and PDFDocEncoding agree (ASCII and Latin-1);
  // 0x80-0x9F mean other characters in each ("—" is 0x97 in one, 0x84 in the other).
  std::string bytes;
  bool latino = cp1252::TextoCodificavel(std::string_view(Value));
  if (latino) {
    bytes = cp1252::DeUtf8(Value);
    for (unsigned char c : bytes)
      if (c >= 0x80 && c < 0xA0) latino = false;
  }
  // Text with any character outside code page 1252, or one that falls in 0x80-0x9F, is written as
  // UTF-16 hex behind the FEFF byte-order mark instead.
  if (latino) {
    W.Add('(').AddEscapeContent(bytes).Add(')');
  } else {
    std::u16string w = Utf8ParaUtf16(Value);
    W.Add("<FEFF").AddUnicodeHex(w.data(), int(w.size())).Add('>');
  }
}

// ---- TPdfArray ----

TPdfArray::TPdfArray(TPdfObjectMgr* AObjectMgr, const std::vector<int32_t>& AArray)
    : fObjectMgr(AObjectMgr) {
  // Each integer becomes a direct number owned by the array.
  for (int32_t v : AArray) fArray.push_back(std::make_unique<TPdfNumber>(v));
}

std::unique_ptr<TPdfArray> TPdfArray::CreateNames(TPdfObjectMgr* AObjectMgr,
                                                  const std::vector<std::string>& AArray) {
  auto a = std::make_unique<TPdfArray>(AObjectMgr);
  for (const auto& s : AArray) a->fArray.push_back(std::make_unique<TPdfName>(s));
  return a;
}

// The first item gets no space. A later item is preceded by a space unless it is direct and
// delimits itself, so a reference always gets one.
void TPdfArray::WriteBody(TPdfWrite& W) {
  W.Add('[');
  for (size_t i = 0; i < fArray.size(); ++i) {
    TPdfObject* o = fArray[i].get();
    if (i > 0 && !(o->ObjectType() == otDirectObject && o->IsSelfDelimited())) W.Add(' ');
    o->WriteTo(W);
  }
  W.Add(']');
}

// An indirect object is held as a reference to it; a direct one is taken over.
std::unique_ptr<TPdfObject> TPdfArray::Adotar(TPdfObject* AItem) {
  if (AItem->ObjectType() != otDirectObject)
    return std::make_unique<TPdfVirtualObject>(AItem->ObjectNumber());
  return std::unique_ptr<TPdfObject>(AItem);
}

// Adding the same direct pointer twice returns its first index instead of holding it twice. An
// indirect object is compared against stored virtual wrappers, which never match, so each such
// call appends another reference.
int TPdfArray::AddItem(TPdfObject* AItem) {
  if (AItem == nullptr) throw EPdfInvalidValue("AddItem");
  auto it =
      std::find_if(fArray.begin(), fArray.end(),
                   [AItem](const std::unique_ptr<TPdfObject>& o) { return o.get() == AItem; });
  if (it != fArray.end()) return int(it - fArray.begin());
  fArray.push_back(Adotar(AItem));
  return int(fArray.size()) - 1;
}

int TPdfArray::AddItem(std::unique_ptr<TPdfObject> AItem) { return AddItem(AItem.release()); }

// An out-of-range index gives null. A reference is resolved through the object manager and gives
// null when the array has none.
TPdfObject* TPdfArray::Items(int Index) const {
  if (Index < 0 || Index >= int(fArray.size())) return nullptr;
  TPdfObject* o = fArray[size_t(Index)].get();
  if (o->ObjectType() == otVirtualObject)
    return fObjectMgr ? fObjectMgr->GetObject(o->ObjectNumber()) : nullptr;
  return o;
}

// ---- TPdfDictionary ----

TPdfDictionaryElement::TPdfDictionaryElement(std::string_view AKey,
                                             std::unique_ptr<TPdfObject> AValue, bool AInternal)
    : fKey(std::string(AKey)), fValue(std::move(AValue)), fIsInternal(AInternal) {}

// ASecondary's entries follow this dictionary's own inside a single << >> pair, as the stream does
// with its extra attributes. Internal entries can still be looked up but are never written, and a
// value that is not a self-delimiting direct object is preceded by a space.
void TPdfDictionary::WriteDictionary(TPdfWrite& W, TPdfDictionary* ASecondary) {
  W.Add("<<");
  for (int d = 0; d < 2; ++d) {
    TPdfDictionary* dic = d == 0 ? this : ASecondary;
    if (dic == nullptr) continue;
    for (const auto& e : dic->fArray) {
      if (e->fIsInternal) continue;
      e->fKey.WriteTo(W);
      TPdfObject* v = e->fValue.get();
      if (!(v->ObjectType() == otDirectObject && v->IsSelfDelimited())) W.Add(' ');
      v->WriteTo(W);
    }
  }
  W.Add(">>");
}

void TPdfDictionary::WriteBody(TPdfWrite& W) { WriteDictionary(W, nullptr); }

// A null value throws with the key in the message. Every add removes the old entry first, so a key
// appears at most once and the newest entry goes last.
void TPdfDictionary::AddItem(std::string_view AKey, TPdfObject* AValue, bool AInternal) {
  if (AValue == nullptr) {
    throw EPdfInvalidValue("TPdfDictionaryElement(" + std::string(AKey) + ",nil)");
  }
  for (const auto& e : fArray) {
    // Re-adding the same value: the element gives it up before it goes.
    if (e->Key() == AKey && e->fValue.get() == AValue) (void)e->fValue.release();
  }
  // Without the release above, re-adding a value the dictionary already holds would delete it here
  // and leave a dangling pointer in the new element.
  RemoveItem(AKey);
  std::unique_ptr<TPdfObject> valor;
  // An indirect value is stored as a reference and stays owned by the xref; only direct values are
  // owned by the dictionary.
  if (AValue->ObjectType() != otDirectObject) {
    valor = std::make_unique<TPdfVirtualObject>(AValue->ObjectNumber());
  } else {
    valor.reset(AValue);
  }
  fArray.push_back(std::make_unique<TPdfDictionaryElement>(AKey, std::move(valor), AInternal));
}

void TPdfDictionary::AddItem(std::string_view AKey, std::unique_ptr<TPdfObject> AValue,
                             bool AInternal) {
  AddItem(AKey, AValue.release(), AInternal);
}

void TPdfDictionary::AddItem(std::string_view AKey, std::string_view AName) {
  AddItem(AKey, std::make_unique<TPdfName>(std::string(AName)));
}

void TPdfDictionary::AddItem(std::string_view AKey, int32_t AValue) {
  AddItem(AKey, std::make_unique<TPdfNumber>(AValue));
}

void TPdfDictionary::AddItemText(std::string_view AKey, std::string_view AValue) {
  AddItem(AKey, std::make_unique<TPdfText>(std::string(AValue)));
}

void TPdfDictionary::AddItemTextUtf8(std::string_view AKey, std::string_view AValue) {
  AddItem(AKey, std::make_unique<TPdfTextUtf8>(std::string(AValue)));
}

void TPdfDictionary::RemoveItem(std::string_view AKey) {
  for (auto it = fArray.begin(); it != fArray.end(); ++it) {
    if ((*it)->Key() == AKey) {
      fArray.erase(it);
      return;
    }
  }
}

// Linear search by key. A reference is resolved through the object manager and gives null when
// there is none or the number is unknown.
TPdfObject* TPdfDictionary::ValueByName(std::string_view AKey) const {
  for (const auto& e : fArray) {
    if (e->Key() == AKey) {
      TPdfObject* v = e->fValue.get();
      if (v->ObjectType() == otVirtualObject)
        return fObjectMgr ? fObjectMgr->GetObject(v->ObjectNumber()) : nullptr;
      return v;
    }
  }
  return nullptr;
}

// These typed getters return null both for a missing key and for a value of another type.
TPdfNumber* TPdfDictionary::PdfNumberByName(std::string_view k) const {
  return dynamic_cast<TPdfNumber*>(ValueByName(k));
}
TPdfText* TPdfDictionary::PdfTextByName(std::string_view k) const {
  return dynamic_cast<TPdfText*>(ValueByName(k));
}
TPdfName* TPdfDictionary::PdfNameByName(std::string_view k) const {
  return dynamic_cast<TPdfName*>(ValueByName(k));
}
TPdfDictionary* TPdfDictionary::PdfDictionaryByName(std::string_view k) const {
  return dynamic_cast<TPdfDictionary*>(ValueByName(k));
}
TPdfArray* TPdfDictionary::PdfArrayByName(std::string_view k) const {
  return dynamic_cast<TPdfArray*>(ValueByName(k));
}
TPdfStream* TPdfDictionary::PdfStreamByName(std::string_view k) const {
  return dynamic_cast<TPdfStream*>(ValueByName(k));
}

std::string TPdfDictionary::PdfTextValueByName(std::string_view k) const {
  TPdfText* t = PdfTextByName(k);
  return t ? t->Value : std::string();
}

std::string TPdfDictionary::PdfTextUtf8ValueByName(std::string_view k) const {
  auto* t = dynamic_cast<TPdfTextUtf8*>(ValueByName(k));
  return t ? t->Value : std::string();
}

// Converts the stored UTF-8 to UTF-16; a missing entry or one of another type gives an empty
// string.
std::u16string TPdfDictionary::PdfTextStringValueByName(std::string_view k) const {
  return Utf8ParaUtf16(PdfTextUtf8ValueByName(k));
}

std::string TPdfDictionary::TypeOf() const {
  TPdfName* n = PdfNameByName("Type");
  return n ? n->Value : std::string();
}

TPdfDictionaryElement* TPdfDictionary::Items(int Index) const {
  if (Index < 0 || Index >= int(fArray.size())) return nullptr;
  return fArray[size_t(Index)].get();
}

// ---- TPdfStream ----

TPdfStream::TPdfStream(TPdfDocument* ADoc, bool DontAddToFXref) {
  // With DontAddToFXref, or without a document, the attributes have no object manager, so
  // references stored in them resolve to null.
  TPdfObjectMgr* mgr = ADoc && !DontAddToFXref ? ADoc->Xref() : nullptr;
  fAttributes = std::make_unique<TPdfDictionary>(mgr);
  // Length starts at 0 and is set to the real size when the stream is written.
  fAttributes->AddItem("Length", int32_t(0));
  // The filter is chosen from the document's method at creation, so changing the method later
  // leaves existing streams as they were.
  if (ADoc && ADoc->CompressionMethod() == cmFlateDecode) fFilter = "FlateDecode";
  fWriter = std::make_unique<TPdfWrite>(ADoc, &fMemoria);
}

TPdfStream::~TPdfStream() = default;

TPdfStream* TPdfStream::Criar(TPdfDocument& ADoc) {
  return ADoc.Xref()->AddObject(std::make_unique<TPdfStream>(&ADoc));
}

// Save on the writer comes first so that fMemoria holds everything written through fWriter, as
// WriteBody also does.
const std::string& TPdfStream::Dados() {
  fWriter->Save();
  return fMemoria.Data();
}

void TPdfStream::WriteBody(TPdfWrite& W) {
  fWriter->Save();
  const std::string& bruto = fMemoria.Data();
  std::string comprimido;
  const std::string* dados = &bruto;
  if (fFilter == "FlateDecode") {
    // Content under 100 bytes is left raw, and fFilter is cleared, so this stream stays unfiltered
    // on any later write too.
    if (bruto.size() >= 100) {
      uLong len = uLong(bruto.size());
      // All of deflate's output must fit in one Z_FINISH call, so the estimate is raised to
      // compressBound when it is smaller. For example, with len 10000 the estimate is 10000 + 2 +
      // 0 + 0 + 256 = 10258.
      uLongf cap = len + len / 4096 + len / 16384 + len / 33554432 + 256;
      uLongf limite = compressBound(len);
      if (cap < limite) cap = limite;
      comprimido.resize(cap);
      z_stream z{};
      // Level 7, windowBits 15 with the zlib header and memory level 8, which is the format
      // /FlateDecode reads.
      if (deflateInit2(&z, 7, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw EPdfInvalidOperation("deflateInit2");
      }
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bruto.data()));
      z.avail_in = uInt(len);
      z.next_out = reinterpret_cast<Bytef*>(comprimido.data());
      z.avail_out = uInt(cap);
      // A single call with the whole input; any result other than Z_STREAM_END throws once
      // deflate's state is freed, rather than writing a truncated stream.
      int rc = deflate(&z, Z_FINISH);
      comprimido.resize(z.total_out);
      deflateEnd(&z);
      if (rc != Z_STREAM_END) throw EPdfInvalidOperation("deflate");
      dados = &comprimido;
    } else {
      fFilter.clear();
    }
  }
  // Length records the bytes actually written, compressed or not, and is added again if it was
  // removed.
  if (TPdfNumber* n = fAttributes->PdfNumberByName("Length")) {
    n->Value = int32_t(dados->size());
  } else {
    fAttributes->AddItem("Length", int32_t(dados->size()));
  }
  // AddItem replaces any Filter entry from an earlier write.
  if (!fFilter.empty()) fAttributes->AddItem("Filter", std::string_view(fFilter));
  fAttributes->WriteDictionary(W, fSecondaryAttributes);
  W.Add("\nstream\n").Add(dados->data(), dados->size()).Add("\nendstream");
  // The memory is emptied after writing, so a second write of the stream sends only what was added
  // since.
  fMemoria.Clear();
}

// ---- TPdfXref ----

TPdfXrefEntry::TPdfXrefEntry(std::unique_ptr<TPdfObject> AValue)
    : fEntryType(AValue ? 'n' : 'f'),
      fGenerationNumber(AValue ? AValue->GenerationNumber() : 65535),
      fValue(std::move(AValue)) {}

// Entry 0 is the free entry with generation 65535 that heads the cross-reference table, so real
// objects are numbered from 1.
TPdfXref::TPdfXref() { fXrefEntries.push_back(std::make_unique<TPdfXrefEntry>(nullptr)); }

// Only a direct object is accepted, so a null, virtual or already numbered one throws. The xref
// takes ownership, and the new number is the entry's index, so the first object added gets 1.
TPdfObject* TPdfXref::AddObject(std::unique_ptr<TPdfObject> AObject) {
  if (AObject == nullptr || AObject->ObjectType() != otDirectObject)
    throw EPdfInvalidOperation("AddObject");
  TPdfObject* objeto = AObject.get();
  fXrefEntries.push_back(std::make_unique<TPdfXrefEntry>(std::move(AObject)));
  objeto->SetObjectNumber(int32_t(fXrefEntries.size()) - 1);
  return objeto;
}

// An ObjectID outside 0..size-1 gives null, while entry 0 exists as the free entry.
TPdfXrefEntry* TPdfXref::GetItem(int32_t ObjectID) const {
  if (ObjectID < 0 || ObjectID >= int32_t(fXrefEntries.size())) return nullptr;
  return fXrefEntries[size_t(ObjectID)].get();
}

TPdfObject* TPdfXref::GetObject(int32_t ObjectID) const {
  TPdfXrefEntry* e = GetItem(ObjectID);
  return e ? e->Value() : nullptr;
}
