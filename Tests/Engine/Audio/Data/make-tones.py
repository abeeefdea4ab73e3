# Makes the Ogg Vorbis test tones with the system's libvorbisenc (run from this folder):
#   python3 make-tones.py tone-440hz-mono-22050.ogg 22050 1 0.5
#   python3 make-tones.py tone-stereo-44100.ogg 44100 2 0.25
# Channel 0 is a 440 Hz sine, channel 1 an 880 Hz sine, both at half amplitude.
import ctypes, math, sys
vo = ctypes.CDLL("libvorbisenc.so.2"); v = ctypes.CDLL("libvorbis.so.0"); o = ctypes.CDLL("libogg.so.0")
def buf(n=1<<16): return ctypes.create_string_buffer(n)
class Page(ctypes.Structure):
    _fields_=[("header",ctypes.POINTER(ctypes.c_ubyte)),("header_len",ctypes.c_long),("body",ctypes.POINTER(ctypes.c_ubyte)),("body_len",ctypes.c_long)]
rate=int(sys.argv[2]); ch=int(sys.argv[3]); secs=float(sys.argv[4]); out=sys.argv[1]
vi,vc,vd,vb,os_=buf(),buf(),buf(),buf(),buf()
v.vorbis_info_init(vi)
vo.vorbis_encode_init_vbr.argtypes=[ctypes.c_void_p,ctypes.c_long,ctypes.c_long,ctypes.c_float]
assert vo.vorbis_encode_init_vbr(vi,ch,rate,ctypes.c_float(0.4))==0
v.vorbis_comment_init(vc); v.vorbis_analysis_init(vd,vi); v.vorbis_block_init(vd,vb)
o.ogg_stream_init(os_,1234)
h1,h2,h3=buf(),buf(),buf()
v.vorbis_analysis_headerout(vd,vc,h1,h2,h3)
for h in (h1,h2,h3): o.ogg_stream_packetin(os_,h)
data=bytearray(); pg=Page()
def drain(fn):
    while fn(os_,ctypes.byref(pg))!=0:
        data.extend(bytes(pg.header[:pg.header_len])); data.extend(bytes(pg.body[:pg.body_len]))
drain(o.ogg_stream_flush)
v.vorbis_analysis_buffer.restype=ctypes.POINTER(ctypes.POINTER(ctypes.c_float))
n=int(rate*secs); pos=0; op=buf()
def pump():
    while v.vorbis_analysis_blockout(vd,vb)==1:
        v.vorbis_analysis(vb,None); v.vorbis_bitrate_addblock(vb)
        while v.vorbis_bitrate_flushpacket(vd,op):
            o.ogg_stream_packetin(os_,op); drain(o.ogg_stream_pageout)
while pos<n:
    k=min(1024,n-pos); b=v.vorbis_analysis_buffer(vd,k)
    for i in range(k):
        t=(pos+i)/rate
        for c in range(ch): b[c][i]=0.5*math.sin(2*math.pi*(440 if c==0 else 880)*t)
    v.vorbis_analysis_wrote(vd,k); pos+=k; pump()
v.vorbis_analysis_wrote(vd,0); pump(); drain(o.ogg_stream_flush)
open(out,"wb").write(data); print(len(data))
